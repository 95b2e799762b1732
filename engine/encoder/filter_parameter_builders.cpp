// The advanced group of the encoder's options: the video filter chain, the video tag and the mapping.

#include "engine/encoder/mpeg_aspects.h"
#include "engine/encoder/parameter_builders.h"
#include "engine/media/media_info_records.h"
#include "engine/texts/app_strings.h"

#include "support/math_routines.h"
#include "support/number_conversion.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr char SepiaMixer[] = "colorchannelmixer=.393:.769:.189:0:.349:.686:.168:0:.272:.534:.131";
constexpr char GrayscaleMixer[] = "colorchannelmixer=.3:.4:.3:0:.3:.4:.3:0:.3:.4:.3";

// Each picture a frame after the one before, from the first one's time.
constexpr char LaidEndToEnd[] = "setpts=N/FRAME_RATE/TB+STARTPTS";

// A track bar position in tenths as the filters take it: 15 gives "1.5".
std::string TenthsToStr(int32_t tenths)
{
    return FloatToFixedStr(tenths / 10.0, 1);
}

// The filters that hold the last picture of a source whose pictures have no time of their own (its rate
// measured): to the end its stream states, as long from its first picture, or where no length is known, for
// a picture's time at the rate measured. A picture is cloned for as long as the trim lets it.
std::string LastPictureHeld(const TVideoFileInfo& media)
{
    const TVideoStreamInfo& source = media.VideoStreams[0];
    const double lengthMs = source.DurationMs > 0 ? source.DurationMs : media.Duration;
    if (lengthMs <= 0)
        return "tpad=stop_mode=clone:stop_duration=" + FloatToFixedStr(1 / source.FPS, 3);
    const std::string length = FloatToFixedStr(lengthMs / 1000, 3);
    return "tpad=stop_mode=clone:stop_duration=" + length + ",trim=duration=" + length;
}

// The library's scan types of interlaced pictures: whole frames of two fields, or H.264's frames stored in
// pairs of field macroblocks (MBAFF, as cameras and broadcasts write them) or as separate fields (PAFF).
bool IsInterlacedScan(const std::string& scanType)
{
    const std::string scan = AsciiLowerCase(Trim(scanType));
    return scan == "interlaced" || scan == "mbaff" || scan == "paff";
}

// How far a picture's shape may lie from the shape it is shown in.
constexpr double ShapeTolerance = 0.02;

std::string JoinWith(const TParamList& parts, char separator)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

} // namespace

TBuiltParams TParameterBuilders::GetAdvancedParamsStr() const
{
    if (KeepsNothing())
        return RefuseNothingKept();
    if (!CropLeavesAPicture()) {
        const TPictureSize source = DisplayedPictureSize(Media.VideoStreams[0]);
        return Refuse(&TMainModuleStrings::CropLargerThanPicture, CropText(),
                      IntToString(source.Width) + " x " + IntToString(source.Height));
    }
    if (!AspectIsARatio())
        return Refuse(&TMainModuleStrings::AspectMustBeRatio, Settings.Avi.Aspect.Text);
    TBuiltParams result;
    TParamList& params = result.Params;
    if (const std::string chain = GetFilterChain(); !chain.empty())
        params.insert(params.end(), {"-vf", chain});

    if (Enabled.chVideoFourcc && Settings.Advanced.ForceVideoTag) {
        // The tag is one argument whatever it holds: a word of it never becomes an option of its own.
        if (const std::string tag = Trim(Settings.Advanced.VideoTag); !tag.empty())
            params.insert(params.end(), {"-vtag", tag});
    }

    const TParamList map = GetMapParams();
    params.insert(params.end(), map.begin(), map.end());
    return result;
}

bool TParameterBuilders::CropsThePicture() const
{
    const AdvancedSettings& adv = Settings.Advanced;
    return Enabled.spedCrop && adv.CropTop + adv.CropBottom + adv.CropLeft + adv.CropRight > 0;
}

// A crop must leave a picture; of a picture of unknown size the encoder is left to judge.
bool TParameterBuilders::CropLeavesAPicture() const
{
    const AdvancedSettings& adv = Settings.Advanced;
    const TPictureSize source = DisplayedPictureSize(Media.VideoStreams[0]);
    if (!CropsThePicture() || source.Width <= 0 || source.Height <= 0)
        return true;
    return source.Width - adv.CropLeft - adv.CropRight > 0 &&
           source.Height - adv.CropTop - adv.CropBottom > 0;
}

// The size left once cropped, in pixels; of a picture of unknown size (a preview without a file, a file
// whose size was not found) the encoder reckons it from the picture it gets.
std::string TParameterBuilders::GetCropFilter(const TPictureSize& source) const
{
    const AdvancedSettings& adv = Settings.Advanced;
    const bool sizeKnown = source.Width > 0 && source.Height > 0;
    const auto sizeLeft = [sizeKnown](int32_t size, const char* inputSize, int32_t cut) {
        if (sizeKnown)
            return IntToString(size - cut);
        return cut > 0 ? std::string(inputSize) + "-" + IntToString(cut) : std::string(inputSize);
    };
    return "crop=" + sizeLeft(source.Width, "iw", adv.CropLeft + adv.CropRight) + ":" +
           sizeLeft(source.Height, "ih", adv.CropTop + adv.CropBottom) + ":" + IntToString(adv.CropLeft) +
           ":" + IntToString(adv.CropTop);
}

std::string TParameterBuilders::GetFilterChain() const
{
    const AdvancedSettings& adv = Settings.Advanced;
    // The encoder turns the picture as it is shown before the filters see it.
    const TPictureSize source = DisplayedPictureSize(Media.VideoStreams[0]);
    TParamList filters;
    // Pictures whose clock jumps follow one another at their rate, as players show them: left to their times,
    // the picture before the jump would be held over it.
    const bool copied = !IsMpg() && Settings.Avi.Codec == ItemIndex::AviCodecCopy;
    if (Media.ClockJumps && Media.VideoStreams[0].FPS > 0 && KeepsVideo() && !copied)
        filters.push_back(LaidEndToEnd);
    // A picture scaled (to a chosen size or a DVD's) keeps its shape only where its pixels' shape is known.
    if (StatesNoPixelAspect() && (EffectiveResolution() != ItemIndex::ResolutionAuto || IsDvdTarget()))
        filters.push_back("setsar=1");
    if (Deinterlaces())
        filters.push_back("yadif");
    if (CropsThePicture())
        filters.push_back(GetCropFilter(source));
    if (EffectiveResolution() != ItemIndex::ResolutionAuto)
        filters.push_back(GetScaleFilter());
    if (const std::string hue = GetHueParams(); !hue.empty())
        filters.push_back("hue=" + hue);
    if (Enabled.chFlipHorizontal && adv.FlipHorizontal)
        filters.push_back("hflip");
    if (Enabled.chFlipVertical && adv.FlipVertical)
        filters.push_back("vflip");
    if (Enabled.chConvertColors && adv.ConvertColors)
        filters.push_back(adv.ConvertColorsValue == ItemIndex::ConvertColorsSepia ? SepiaMixer
                                                                                  : GrayscaleMixer);
    if (Enabled.chNegative && adv.Negative)
        filters.push_back("negate");
    if (const std::string rotate = GetRotateFilter(); !rotate.empty())
        filters.push_back(rotate);
    if (const std::string aspect = GetAspectFilter(); !aspect.empty())
        filters.push_back(aspect);
    if (const std::string fit = GetDvdFit(); !fit.empty())
        filters.push_back(fit);
    // The pictures are set at the output's rate here, where each is held until the next one's time and the
    // last one for its own time: left to the writer, the last picture would be held for about as long as
    // those before it were (a slideshow's for seconds past its end). A source that states no rate (its rate
    // measured) gives its pictures no time of their own either: the filter would drop the last one, whose
    // end it cannot tell; it is held to its stream's end first.
    if (const std::string rate = OutputFrameRate(); !rate.empty()) {
        if (const TVideoStreamInfo& source = Media.VideoStreams[0]; source.RateMeasured && source.FPS > 0)
            filters.push_back(LastPictureHeld(Media));
        filters.push_back("fps=" + rate);
    }
    return JoinWith(filters, ',');
}

// The file says nothing of its pixels' shape (ffprobe: "sample_aspect_ratio=N/A", common in MP4 files):
// players take them for square, but the encoder's scaling would keep them as they are, squeezing the picture.
bool TParameterBuilders::StatesNoPixelAspect() const
{
    const TVideoStreamInfo& video = Media.VideoStreams[0];
    return video.Exists && !video.PixelAspect;
}

bool TParameterBuilders::IsDvdTarget() const
{
    return IsMpg() && !IsMpgCustom(Settings) && KeepsVideo();
}

// The picture scaled to the chosen size. An MPEG stream states a few shapes only: where none of them is the
// picture's in that frame, the picture is fitted into it whole, with black bars, in square pixels, instead of
// being shown stretched. Nothing is fitted of a picture turned at an angle, which sets a frame of its own.
std::string TParameterBuilders::GetScaleFilter() const
{
    int32_t width = 0;
    int32_t height = 0;
    GetTargetSize(width, height);
    width = RaisedToEven(width);
    height = RaisedToEven(height);
    const std::string scale = "scale=" + IntToString(width) + ":" + IntToString(height);
    const double aspect = PictureAspect();
    if (!IsMpg() || !KeepsVideo() || IsDvdTarget() || TurnsAtAnAngle() || aspect <= 0)
        return scale;
    // The frame is turned with the picture after the scaling: its shape is judged as the output has it.
    const bool turned = TurnsAQuarter();
    const double shown = turned ? 1 / aspect : aspect;
    const double stated = StatedMpegAspect(Settings.Mpg.MpegVersion == 1, turned ? height : width,
                                           turned ? width : height, shown);
    if (std::abs(shown / stated - 1) <= ShapeTolerance)
        return scale;
    return FittedBetweenBars(aspect, width, height, 1) + ",setsar=1";
}

// The shape of the picture the filters get, cropped, as players show it: width over height; 0 for a picture
// of unknown size. The encoder turns a picture shown turned a quarter before the filters, and its pixels'
// shape with it.
double TParameterBuilders::PictureAspect() const
{
    const TVideoStreamInfo& video = Media.VideoStreams[0];
    TPictureSize picture = DisplayedPictureSize(video);
    if (CropsThePicture()) {
        const AdvancedSettings& adv = Settings.Advanced;
        picture = {picture.Width - adv.CropLeft - adv.CropRight,
                   picture.Height - adv.CropTop - adv.CropBottom};
    }
    if (picture.Width <= 0 || picture.Height <= 0)
        return 0;
    const double pixels = video.PixelAspect.value_or(1);
    const bool sourceTurned = video.Rotation % 180 == 90;
    return picture.Width * (sourceTurned ? 1 / pixels : pixels) / picture.Height;
}

// The picture of that shape scaled to fill the frame one way and padded with black bars the other, each bar
// as wide as the other.
std::string TParameterBuilders::FittedBetweenBars(double aspect, int32_t frameWidth, int32_t frameHeight,
                                                  double framePixelAspect)
{
    const double frameAspect = frameWidth * framePixelAspect / frameHeight;
    int32_t width = frameWidth;
    int32_t height = frameHeight;
    if (aspect < frameAspect)
        width = std::min(frameWidth, RaisedToEven(static_cast<int32_t>(
                                         RoundHalfEven(frameHeight * aspect / framePixelAspect))));
    else
        height = std::min(frameHeight, RaisedToEven(static_cast<int32_t>(
                                           RoundHalfEven(frameWidth * framePixelAspect / aspect))));
    return "scale=" + IntToString(width) + ":" + IntToString(height) + ",pad=" + IntToString(frameWidth) +
           ":" + IntToString(frameHeight) + ":(ow-iw)/2:(oh-ih)/2";
}

// A DVD's frame is 4:3 or 16:9. A picture of another shape (upright, square, wider than the cinema) is fitted
// into the nearer one whole, with black bars, instead of being stretched over it; the target's own scaling
// handles a picture of the frame's shape. Nothing for a picture turned at an angle, which sets a frame of
// its own, or of unknown size.
std::string TParameterBuilders::GetDvdFit() const
{
    const double picture = PictureAspect();
    if (!IsDvdTarget() || TurnsAtAnAngle() || picture <= 0)
        return "";
    const double aspect = TurnsAQuarter() ? 1 / picture : picture;
    const double frameAspect = aspect > std::sqrt(4.0 / 3 * 16.0 / 9) ? 16.0 / 9 : 4.0 / 3;
    if (std::abs(aspect / frameAspect - 1) <= ShapeTolerance)
        return "";
    const int32_t frameWidth = 720;
    const int32_t frameHeight = Settings.Mpg.Preset == ItemIndex::MpgPresetPalDvd ? 576 : 480;
    return FittedBetweenBars(aspect, frameWidth, frameHeight, frameAspect * frameHeight / frameWidth);
}

bool TParameterBuilders::Deinterlaces() const
{
    if (!Enabled.cbInterlacing)
        return false;
    switch (Settings.Advanced.Interlacing) {
    case ItemIndex::InterlacingDeinterlace:
        return true;
    case ItemIndex::InterlacingAuto:
        return IsInterlacedScan(Media.VideoStreams[0].ScanType);
    default:
        return false;
    }
}

// "s=1.5:b=0.2", "s=1.5" or "b=0.2"; empty when neither applies.
std::string TParameterBuilders::GetHueParams() const
{
    const AdvancedSettings& adv = Settings.Advanced;
    TParamList parts;
    if (Enabled.chSaturation && adv.Saturation && adv.SaturationValue != 0)
        parts.push_back("s=" + TenthsToStr(adv.SaturationValue));
    if (Enabled.chBrightness && adv.Brightness && adv.BrightnessValue != 0)
        parts.push_back("b=" + TenthsToStr(adv.BrightnessValue));
    return JoinWith(parts, ':');
}

// The turn of the picture in whole degrees clockwise, 0 ... 359; 0 while the rotation is off or its text
// is not a whole number.
int32_t TParameterBuilders::RotationDegrees() const
{
    if (!Enabled.chRotate || !Settings.Advanced.Rotate)
        return 0;
    int32_t degrees = 0;
    if (!TryStringToInt(Trim(Settings.Advanced.RotateText), degrees))
        return 0;
    return (degrees % 360 + 360) % 360;
}

bool TParameterBuilders::TurnsAQuarter() const
{
    const int32_t degrees = RotationDegrees();
    return degrees == 90 || degrees == 270;
}

bool TParameterBuilders::TurnsAtAnAngle() const
{
    return RotationDegrees() % 90 != 0;
}

// A quarter turn turns the frame with the picture. Half a turn keeps the frame. Any other angle widens the
// frame to hold the whole turned picture, in even sizes as the encoders want them.
std::string TParameterBuilders::GetRotateFilter() const
{
    const int32_t degrees = RotationDegrees();
    if (degrees == 0)
        return "";
    if (TurnsAQuarter())
        return degrees == 90 ? "transpose=clock" : "transpose=cclock";
    const std::string radians = FloatToFixedStr(DegreesToRadians(degrees), 4);
    if (!TurnsAtAnAngle())
        return "rotate=" + radians;
    return "rotate=" + radians + ":ow=ceil(rotw(" + radians + ")/2)*2:oh=ceil(roth(" + radians + ")/2)*2";
}

// The display aspect typed into the AVI list as the filter takes it: "16:9" gives "16/9"; empty while it
// does not apply.
std::string TParameterBuilders::DisplayAspect() const
{
    const ComboText& aspect = Settings.Avi.Aspect;
    if (IsMpg() || Settings.Avi.Codec >= ItemIndex::AviCodecHuffYUV || !Enabled.cbAviVideoAspect ||
        aspect.Auto)
        return "";
    std::string ratio = RemoveAll(UpperTrim(aspect.Text), " ", false);
    ratio = ReplaceFirst(ratio, ":", "/", false);
    // A decimal comma would end the filter inside the chain.
    return ReplaceAll(ratio, ",", ".", false);
}

// Two numbers above 0 ("16/9") or one ("1.85"); no aspect at all counts too.
bool TParameterBuilders::AspectIsARatio() const
{
    const std::string ratio = DisplayAspect();
    if (ratio.empty())
        return true;
    const size_t slash = ratio.find('/');
    const auto positive = [](std::string_view number) {
        return StrToFloatTolerant(number, std::numeric_limits<double>::quiet_NaN()) > 0;
    };
    if (slash == std::string::npos)
        return positive(ratio);
    return positive(std::string_view(ratio).substr(0, slash)) &&
           positive(std::string_view(ratio).substr(slash + 1));
}

// "setdar=16/9"; empty while no aspect applies.
std::string TParameterBuilders::GetAspectFilter() const
{
    const std::string ratio = DisplayAspect();
    return ratio.empty() ? "" : "setdar=" + ratio;
}
