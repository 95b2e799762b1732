/*
 * Holds what the option builders share: the environment they start from, and the questions about
 * settings and media that the group routines ask before they add arguments. The constructor works
 * out the enabling states once, while settings and media stay references, so settings changed
 * afterwards would no longer match those states. A check that fails goes through one refusal
 * routine, whose result the group routines hand back in place of their arguments.
 */
#include "engine/encoder/parameter_builders.h"

#include "engine/kit/engine_utils.h"
#include "engine/kit/prepare_lang_str.h"
#include "engine/media/media_info_records.h"
#include "engine/media/setting_text_parsing.h"
#include "engine/texts/app_strings.h"
#include "platform/system/command_line.h"
#include "support/number_conversion.h"

#include <utility>

namespace {

const TMainModuleStrings& MainStrings()
{
    // The loaded string table wins; until there is one, the defaults of the table's own type
    // serve.
    if (AppStrings)
        return AppStrings->Main;
    // Static, so that the reference returned stays valid after the call.
    static const TAppStrings english;
    return english.Main;
}

} // namespace

// Only the thread count is set here; the AAC encoder and the command-line options keep their
// defaults until AddEncoderFacts runs.
TBuilderEnvironment DefaultBuilderEnvironment()
{
    TBuilderEnvironment environment;
    environment.DefaultThreadCount = GetDefaultThreadCount();
    return environment;
}

void AddEncoderFacts(TBuilderEnvironment& environment, const std::string& ffmpegPath)
{
    environment.AacEncoder = GetAacEncoderName(ffmpegPath);
    environment.EncoderOptions = GetEncoderOptions(ffmpegPath);
}

TParameterBuilders::TParameterBuilders(const EncoderSettings& settings, const TVideoFileInfo& media,
                                       TBuilderEnvironment environment)
    : Settings(settings), Media(media), Environment(std::move(environment)),
      Enabled(GetSettingsEnabling(settings))
{}

TParamList TParameterBuilders::GetAdditionalParamsStr() const
{
    // Without the leading "::" the name would find this method, which takes no argument, instead
    // of the free function.
    return SplitCommandLine(::GetAdditionalParamsStr(Settings.Advanced.AdditionalParams));
}

bool TParameterBuilders::UsesFasterPreset() const
{
    return !IsMpg() && Settings.Avi.Codec == ItemIndex::AviCodecH264 && !Settings.Avi.DontCopy;
}

bool TParameterBuilders::IsTwoPass() const
{
    if (IsMpg())
        return Enabled.chMpgVideo2Pass && Settings.Mpg.TwoPass;
    return Enabled.chAviVideo2Pass && Settings.Avi.TwoPass && Settings.Avi.Codec != ItemIndex::AviCodecWmv1 &&
           !Settings.Avi.DontCopy;
}

std::string TParameterBuilders::FrameRateModeOption() const
{
    // Gives the option's name alone; the caller adds the mode, as GetVideoParamsStr does with
    // "cfr".
    return Environment.EncoderOptions.FpsMode ? "-fps_mode" : "-vsync";
}

bool TParameterBuilders::IsMpg() const
{
    return Settings.OutputFormat == ofMpg;
}

bool TParameterBuilders::KeepsVideo() const
{
    // DontCopy means the picture is left out altogether: GetVideoCodecStr answers it with "-vn".
    return IsMpg() ? !Settings.Mpg.DontCopy : !Settings.Avi.DontCopy;
}

bool TParameterBuilders::KeepsAudio() const
{
    // A ticked box drops the sound only while its control is enabled; otherwise the sound is kept.
    return !(Enabled.chAudioDontCopy && Settings.Audio.DontCopy);
}

bool TParameterBuilders::HasNoSound() const
{
    // A file with neither pictures nor sound listed does not count as silent, since nothing is
    // known of it.
    return Media.NumberOfVideoStreams > 0 && Media.NumberOfAudioStreams == 0;
}

bool TParameterBuilders::HoldsOnlyEmptySound() const
{
    return Media.NumberOfAudioStreams == 0 && Media.NumberOfEmptyAudioStreams > 0;
}

int32_t TParameterBuilders::EffectiveResolution() const
{
    return Enabled.cbResolution ? Settings.Advanced.Resolution : ItemIndex::ResolutionAuto;
}

void TParameterBuilders::GetTargetSize(int32_t& width, int32_t& height) const
{
    const int32_t resolution = EffectiveResolution();
    if (resolution == ItemIndex::ResolutionCustom) {
        width = Settings.Advanced.ResWidth;
        height = Settings.Advanced.ResHeight;
    } else if (resolution > ItemIndex::ResolutionCustom) {
        // Items past the custom one have only their text to go by, which may be a share of the
        // source's size, hence the media facts.
        ParseResolutionText(Environment.ResolutionItemText, Media, width, height);
    } else {
        // Reads the first video stream, so the automatic item needs a file that has one. An odd
        // size grows by a pixel: 853 x 480 becomes 854 x 480.
        const TPictureSize source = DisplayedPictureSize(Media.VideoStreams[0]);
        width = RaisedToEven(source.Width);
        height = RaisedToEven(source.Height);
    }
}

int32_t TParameterBuilders::RaisedToEven(int32_t value)
{
    return value % 2 != 0 ? value + 1 : value;
}

TBuiltParams TParameterBuilders::Refuse(std::string TMainModuleStrings::*warning, const std::string& value,
                                        const std::string& value2) const
{
    // Params stays empty: callers assign the refusal over their result, which discards arguments
    // already gathered.
    TBuiltParams refusal;
    refusal.Refused = true;
    refusal.Warning = PrepareLangStr(MainStrings().*warning, value, value2);
    // Calling an empty std::function would throw; the text still reaches the caller in the
    // refusal.
    if (Environment.ShowWarning)
        Environment.ShowWarning(refusal.Warning);
    return refusal;
}

// A file of no picture stream (an MP3, its cover none) whose sound is not kept leaves nothing to convert.
bool TParameterBuilders::KeepsNothing() const
{
    return Media.NumberOfVideoStreams == 0 && !KeepsAudio();
}

TBuiltParams TParameterBuilders::RefuseNothingKept() const
{
    return Refuse(&TMainModuleStrings::NothingToConvert, MainStrings().chAudioDontCopy);
}

// "Top: 8, Bottom: 8, Left: 0, Right: 16", with the labels of the crop edits.
std::string TParameterBuilders::CropText() const
{
    const AdvancedSettings& adv = Settings.Advanced;
    const TMainModuleStrings& texts = MainStrings();
    return texts.edCropTop + " " + IntToString(adv.CropTop) + ", " + texts.edCropBottom + " " +
           IntToString(adv.CropBottom) + ", " + texts.edCropLeft + " " + IntToString(adv.CropLeft) + ", " +
           texts.edCropRight + " " + IntToString(adv.CropRight);
}
