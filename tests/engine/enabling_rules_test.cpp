/*
 * Checks two functions that decide what a user may operate: one maps encoder settings to a flag
 * per settings control, the other maps the file list's counts to a flag per command. For the
 * settings, each table row changes a fresh set of defaults, the flags that come out false are
 * turned into a set of control names, and that set must equal the row's expected one. The expected
 * sets are built up from a few shared ones, so a change to a shared set alters many rows at once.
 * For the file list, whole result structures are compared instead of names.
 */
#include "engine/kept/enabling_rules.h"
#include "engine/kit/engine_utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using Flag = bool SettingsEnabling::*;

// Ties a flag to the text that stands for it in the expected sets. C++ cannot list a structure's
// members by itself, so the pairs are written out by hand.
struct NamedFlag
{
    const char* Name;
    Flag Member;
};

// Only flags listed here are looked at: one added to SettingsEnabling but not to this table could
// take any value and no row would fail. The text must match the spelling used in the expected
// sets, since the comparison is between strings.
const NamedFlag AllFlags[] = {
    {"cbMpgVideo", &SettingsEnabling::cbMpgVideo},
    {"cbMpgVideoBitrate", &SettingsEnabling::cbMpgVideoBitrate},
    {"cbMpgVideoFPS", &SettingsEnabling::cbMpgVideoFPS},
    {"cbMpegVersion", &SettingsEnabling::cbMpegVersion},
    {"chMpgVideo2Pass", &SettingsEnabling::chMpgVideo2Pass},
    {"cbAviVideoCodec", &SettingsEnabling::cbAviVideoCodec},
    {"cbAviVideoBitrate", &SettingsEnabling::cbAviVideoBitrate},
    {"cbAviVideoFPS", &SettingsEnabling::cbAviVideoFPS},
    {"cbAviVideoAspect", &SettingsEnabling::cbAviVideoAspect},
    {"chAviVideo2Pass", &SettingsEnabling::chAviVideo2Pass},
    {"cbAviVideoThreads", &SettingsEnabling::cbAviVideoThreads},
    {"cbAviVideoThreadsVisible", &SettingsEnabling::cbAviVideoThreadsVisible},
    {"chAudioDontCopy", &SettingsEnabling::chAudioDontCopy},
    {"cbAudioCodec", &SettingsEnabling::cbAudioCodec},
    {"cbAudioBitrate", &SettingsEnabling::cbAudioBitrate},
    {"cbAudioSampling", &SettingsEnabling::cbAudioSampling},
    {"cbAudioChannels", &SettingsEnabling::cbAudioChannels},
    {"tbAudioVolume", &SettingsEnabling::tbAudioVolume},
    {"cbAudioTrackNo", &SettingsEnabling::cbAudioTrackNo},
    {"cbInterlacing", &SettingsEnabling::cbInterlacing},
    {"chVideoFourcc", &SettingsEnabling::chVideoFourcc},
    {"cbVideoTag", &SettingsEnabling::cbVideoTag},
    {"cbResolution", &SettingsEnabling::cbResolution},
    {"spedResSize", &SettingsEnabling::spedResSize},
    {"spedCrop", &SettingsEnabling::spedCrop},
    {"chConvertColors", &SettingsEnabling::chConvertColors},
    {"cbConvertColors", &SettingsEnabling::cbConvertColors},
    {"chBrightness", &SettingsEnabling::chBrightness},
    {"tbBrightness", &SettingsEnabling::tbBrightness},
    {"chSaturation", &SettingsEnabling::chSaturation},
    {"tbSaturation", &SettingsEnabling::tbSaturation},
    {"chFlipHorizontal", &SettingsEnabling::chFlipHorizontal},
    {"chFlipVertical", &SettingsEnabling::chFlipVertical},
    {"chNegative", &SettingsEnabling::chNegative},
    {"chRotate", &SettingsEnabling::chRotate},
    {"cbRotate", &SettingsEnabling::cbRotate},
};

// Reads each listed flag through its member pointer and keeps the names of those that are false.
// The result is a set, so the order of the table does not matter.
std::set<std::string> DisabledControls(const SettingsEnabling& enabling)
{
    std::set<std::string> names;
    for (const NamedFlag& flag : AllFlags)
        if (!(enabling.*flag.Member))
            names.insert(flag.Name);
    return names;
}

// The value controls of the four filters are off until their check boxes are ticked.
const std::set<std::string> UncheckedFilterValues = {"cbVideoTag", "cbConvertColors", "tbBrightness",
                                                     "tbSaturation", "cbRotate"};

// Takes the set by value, so the shared set passed in stays as it was and can serve the next row.
// Names already present are merged.
std::set<std::string> Plus(std::set<std::string> names, std::initializer_list<const char*> more)
{
    names.insert(more.begin(), more.end());
    return names;
}

// Holds the controls that go off in addition to the base set when no picture is encoded. Value
// controls such as tbBrightness and spedResSize are absent because the base set, with which this
// one is joined, already has them.
const std::set<std::string> PictureFilters = {
    "cbInterlacing", "cbResolution",     "spedCrop",       "chConvertColors", "chBrightness",
    "chSaturation",  "chFlipHorizontal", "chFlipVertical", "chNegative",      "chRotate"};

std::set<std::string> Union(std::set<std::string> a, const std::set<std::string>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

struct EnablingCase
{
    const char* What;
    std::function<void(EncoderSettings&)> Change;
    // The complete set of disabled controls, not the difference from the defaults, so a control
    // wrongly left enabled fails the row just as one wrongly disabled does.
    std::set<std::string> Disabled;
};

} // namespace

TEST(EnablingRules, DisabledControlsFollowTheSettings)
{
    // Seven names: the five value controls, plus the threads' visibility and the custom size,
    // which are off under the default codec and resolution.
    const std::set<std::string> base =
        Plus(UncheckedFilterValues, {"cbAviVideoThreadsVisible", "spedResSize"});
    // Leaves out chAudioDontCopy, which is expected to stay enabled while it is ticked, so that
    // the user can untick it. The DVD preset row adds that name itself.
    const std::set<std::string> audioOff = {"cbAudioCodec",    "cbAudioBitrate", "cbAudioSampling",
                                            "cbAudioChannels", "tbAudioVolume",  "cbAudioTrackNo"};
    const EnablingCase cases[] = {
        {"defaults", [](EncoderSettings&) {}, base},
        {"H.264 shows the threads", [](EncoderSettings& s) { s.Avi.Codec = ItemIndex::AviCodecH264; },
         Plus(UncheckedFilterValues, {"spedResSize"})},
        {"lossless codec takes no bitrate",
         [](EncoderSettings& s) { s.Avi.Codec = ItemIndex::AviCodecHuffYUV; },
         Plus(base, {"cbAviVideoBitrate"})},
        {"copied video keeps rate, aspect and picture",
         [](EncoderSettings& s) { s.Avi.Codec = ItemIndex::AviCodecCopy; },
         Union(Plus(base, {"cbAviVideoBitrate", "cbAviVideoFPS", "cbAviVideoAspect"}), PictureFilters)},
        {"no AVI video", [](EncoderSettings& s) { s.Avi.DontCopy = true; },
         Union(Plus(base, {"cbAviVideoCodec", "cbAviVideoBitrate", "cbAviVideoFPS", "cbAviVideoAspect",
                           "chAviVideo2Pass", "cbAviVideoThreads", "chVideoFourcc"}),
               PictureFilters)},
        {"custom size with the custom resolution",
         [](EncoderSettings& s) { s.Advanced.Resolution = ItemIndex::ResolutionCustom; },
         Plus(UncheckedFilterValues, {"cbAviVideoThreadsVisible"})},
        {"ticked filters enable their values",
         [](EncoderSettings& s) {
             // Each of these five ticks frees one value control, so the expected set is the base
             // set's seven names less five.
             s.Advanced.ForceVideoTag = s.Advanced.ConvertColors = s.Advanced.Brightness = true;
             s.Advanced.Saturation = s.Advanced.Rotate = true;
         },
         {"cbAviVideoThreadsVisible", "spedResSize"}},
        {"ticked filters stay off with copied video",
         [](EncoderSettings& s) {
             s.Avi.Codec = ItemIndex::AviCodecCopy;
             // Both ticks would free tbBrightness and cbRotate, yet the expected set still has
             // them through the base set: copying the video outranks the ticks.
             s.Advanced.Brightness = s.Advanced.Rotate = true;
         },
         Union(Plus(base, {"cbAviVideoBitrate", "cbAviVideoFPS", "cbAviVideoAspect"}), PictureFilters)},
        // Deinterlacing stays available without audio: it belongs to the picture.
        {"no audio on the AVI page", [](EncoderSettings& s) { s.Audio.DontCopy = true; },
         Union(base, audioOff)},
        {"PCM takes no bitrate", [](EncoderSettings& s) { s.Audio.Codec = ItemIndex::AudioCodecPcm; },
         Plus(base, {"cbAudioBitrate"})},
        {"copied audio keeps its volume too",
         [](EncoderSettings& s) { s.Audio.Codec = ItemIndex::AudioCodecCopy; },
         Plus(base, {"cbAudioBitrate", "cbAudioSampling", "cbAudioChannels", "tbAudioVolume"})},
        {"MPG custom", [](EncoderSettings& s) { s.OutputFormat = ofMpg; }, base},
        {"MPG DVD preset keeps the picture filters and deinterlacing",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             // Of the picture filters only cbResolution and spedCrop go off here, so they are
             // named singly instead of joining the whole PictureFilters set.
             s.Mpg.Preset = ItemIndex::MpgPresetPalDvd;
         },
         Union(Plus(base, {"cbMpgVideoBitrate", "cbMpgVideoFPS", "cbMpegVersion", "chAudioDontCopy",
                           "chVideoFourcc", "cbResolution", "spedCrop"}),
               audioOff)},
        {"no MPG video, custom size chosen",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Mpg.DontCopy = true;
             // The custom resolution alone would enable spedResSize; it remains in the expected
             // set because there is no video to resize.
             s.Advanced.Resolution = ItemIndex::ResolutionCustom;
         },
         Union(Plus(base, {"cbMpgVideo", "cbMpgVideoBitrate", "cbMpgVideoFPS", "cbMpegVersion",
                           "chMpgVideo2Pass", "chVideoFourcc"}),
               PictureFilters)},
        {"no MPG video ticked while the AVI page is shown", [](EncoderSettings& s) { s.Mpg.DontCopy = true; },
         Plus(base,
              {"cbMpgVideo", "cbMpgVideoBitrate", "cbMpgVideoFPS", "cbMpegVersion", "chMpgVideo2Pass"})},
    };
    for (const EnablingCase& c : cases) {
        // Starts again from the defaults for each row, so no row depends on the changes or the
        // order of the others.
        EncoderSettings settings = DefaultEncoderSettings(0);
        c.Change(settings);
        EXPECT_EQ(DisabledControls(GetSettingsEnabling(settings)), c.Disabled) << c.What;
    }
}

TEST(EnablingRules, FileListCommandsFollowTheCounts)
{
    using E = FileListCommandEnabling;
    // Builds the result expected for a list with rows. The last argument sets three commands
    // together, as they share one condition in these rows: at least one checked row.
    const auto all = [](bool checkAll, bool uncheckAll, bool checkSel, bool uncheckSel, bool convert) {
        E e;
        e.actSaveFileList = e.actClearFileList = e.actShowHideFileInfo = e.actInvertSelection = true;
        e.actCheckAll = checkAll;
        e.actUncheckAll = uncheckAll;
        e.actCheckSelected = checkSel;
        e.actUncheckSelected = uncheckSel;
        e.actSaveBat = e.actConvert = e.actRemoveChecked = convert;
        e.actExploreDirectory = true;
        return e;
    };
    const struct
    {
        const char* What;
        // Filled by position: the second and third numbers add up to the first, and the fifth and
        // sixth to the fourth. In the mixed row, 1 + 3 = 4 and 1 + 1 = 2.
        TGridInfo Info;
        bool RowValid;
        E Expected;
    } cases[] = {
        {"empty list", {}, false, E{}},
        {"every row checked", {3, 3, 0, 1, 1, 0}, true, all(false, true, false, true, true)},
        {"every row unchecked", {3, 0, 3, 2, 0, 2}, true, all(true, false, true, false, false)},
        {"mixed", {4, 1, 3, 2, 1, 1}, true, all(true, true, true, true, true)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileListCommandEnabling(c.Info, c.RowValid), c.Expected) << c.What;

    // Cleared counts leave nothing of an earlier list enabled.
    TGridInfo earlier = cases[3].Info;
    // Begins with the mixed counts, for which every command set above is expected to be enabled,
    // so each of them has to go off. The index follows the table's order: a row inserted earlier
    // would change which counts are used.
    ClearGridInfo(earlier);
    EXPECT_EQ(GetFileListCommandEnabling(earlier, false), E{});
}
