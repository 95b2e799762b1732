/*
 * Sends encoder settings through an ini file and back, checking the text on disk, the values
 * loaded and what bad or absent values turn into. ChangedSettings and ChangedSettingsKeys describe
 * the same profile, once in memory and once as stored text, so a change to one needs the same
 * change in the other. Context supplies the captions, the fallback codec and the item count that
 * loading works with. The starting settings of a load matter: beginning with the defaults shows
 * what a file brings in, beginning with ChangedSettings shows what it resets or leaves alone.
 */
#include "engine/kept/profile_files.h"

#include "../support/scratch_folder.h"
#include "file_events.h"
#include "platform/system/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace {

ProfileLoadContext Context(int32_t defaultVideoCodec = 0)
{
    ProfileLoadContext context;
    context.DefaultVideoCodecIndex = defaultVideoCodec;
    context.AutoText = "Automatisch";
    context.VideoCopyCaption = "Videoström köpieren";
    context.AudioCopyCaption = "Audiostrom kopieren";
    // With 17 items the last index is 16, so Resolution=17 in the malformed values test is just
    // out of range and leaves the earlier choice of 5 in place.
    context.ResolutionItemCount = 17;
    return context;
}

// Every setting a profile holds, away from its default.
EncoderSettings ChangedSettings()
{
    EncoderSettings s = DefaultEncoderSettings(0);
    s.OutputFormat = ofMpg;
    // The braces fill members by position: codec, threads, bitrate, frame rate, aspect, then two
    // flags. Reordering the ComboText members of the struct would still compile but move these
    // values to other settings, which the key table below would then show.
    s.Avi = {ItemIndex::AviCodecH264,
             ComboText::Typed("8"),
             ComboText::Typed("1500"),
             ComboText::Typed("23.976"),
             ComboText::Typed("16:9"),
             true,
             true};
    s.Mpg = {ItemIndex::MpgPresetNtscDvd, 1, ComboText::Typed("6000"), ComboText::Typed("29.97"), true, true};
    // The codec is stored by name, so index 3 here pairs with AC3 in the key table, while channels
    // 2 and volume 150 are stored as numbers.
    s.Audio = {3, ComboText::Typed("192"), ComboText::Typed("44100"), 2, 150, true};
    AdvancedSettings& a = s.Advanced;
    a.Interlacing = ItemIndex::InterlacingDeinterlace;
    a.Resolution = 5;
    a.ResWidth = 1280;
    a.ResHeight = 720;
    // The four sides have different values, so that two sides swapped in saving or loading cannot
    // compare equal.
    a.CropTop = 8;
    a.CropBottom = 16;
    a.CropLeft = 24;
    a.CropRight = 32;
    a.ForceVideoTag = true;
    a.VideoTag = "DX50";
    a.ConvertColors = true;
    a.ConvertColorsValue = ItemIndex::ConvertColorsSepia;
    a.Brightness = true;
    a.BrightnessValue = -5;
    a.Saturation = true;
    // Differs from 10, the value that replaces an out-of-range saturation such as 31.
    a.SaturationValue = 15;
    a.FlipHorizontal = a.FlipVertical = a.Negative = a.Rotate = true;
    a.RotateText = "90";
    // The blanks and quotes are there to be stored: each quote becomes &quot; on disk and has to
    // turn back into a quote on loading.
    a.AdditionalParams = "-metadata title=\"a b\"";
    return s;
}

using SectionKeys = std::map<std::string, std::map<std::string, std::string>>;

// Compared as a whole with the file, so a key too many fails just like a missing one. Flags are
// stored as 1, codecs by name and typed combo texts as they are. AppName and AppVer come from the
// program, not from the settings.
const SectionKeys ChangedSettingsKeys = {
    {"MAIN", {{"AppName", "Quillmark"}, {"AppVer", "1.10"}, {"OutputFormat", "MPG"}}},
    {"AVI",
     {{"VideoCodec", "H.264"},
      {"VideoBitrate", "1500"},
      {"VideoFPS", "23.976"},
      {"VideoAspect", "16:9"},
      {"Video2Pass", "1"},
      {"DoNotCopyVideo", "1"},
      {"EncoderThreads", "8"}}},
    {"MPG",
     {{"VideoFormat", "1"},
      {"MPEGVersion", "1"},
      {"VideoBitrate", "6000"},
      {"VideoFPS", "29.97"},
      {"Video2Pass", "1"},
      {"DoNotCopyVideo", "1"}}},
    {"AUDIO",
     {{"AudioCodec", "AC3"},
      {"AudioBitrate", "192"},
      {"AudioSampling", "44100"},
      {"AudioChannels", "2"},
      {"DoNotCopyAudio", "1"},
      {"Volume", "150"}}},
    {"ADVANCED",
     {{"Resolution", "5"},
      {"ResWidth", "1280"},
      {"ResHeight", "720"},
      {"ForceVideoTag", "1"},
      {"VideoTag", "DX50"},
      {"CropTop", "8"},
      {"CropBottom", "16"},
      {"CropLeft", "24"},
      {"CropRight", "32"},
      {"AdditionalParams", "-metadata title=&quot;a b&quot;"},
      {"Interlacing", "1"},
      {"ConvertColors", "1"},
      {"ConvertColorsValue", "1"},
      {"Brightness", "1"},
      {"BrightnessValue", "-5"},
      {"Saturation", "1"},
      {"SaturationValue", "15"},
      {"FlipHorizontal", "1"},
      {"FlipVertical", "1"},
      {"Negative", "1"},
      {"Rotate", "1"},
      {"RotateValue", "90"}}},
};

// The sorted maps make a comparison independent of the order of sections and keys in the file. A
// section without keys leaves no entry, because the entry is only created when its first key is
// stored.
SectionKeys ReadAllKeys(const std::string& fileName)
{
    const TIniFile ini(fileName);
    SectionKeys result;
    for (const std::string& section : ini.ReadSections())
        for (const std::string& key : ini.ReadSection(section))
            result[section][key] = ini.ReadString(section, key, "");
    return result;
}

} // namespace

TEST(ProfileFiles, EveryKeyIsWrittenAndReadBack)
{
    ScratchFolder folder;
    const std::string file = (folder / "all.ini");
    const EncoderSettings changed = ChangedSettings();
    SaveProfile(file, changed);
    // Checked before loading, because a wrong key name used by both saving and loading would
    // cancel out in the round trip below.
    EXPECT_EQ(ReadAllKeys(file), ChangedSettingsKeys);

    EncoderSettings loaded = DefaultEncoderSettings(0);
    ASSERT_TRUE(LoadProfile(file, loaded, Context()));
    EXPECT_EQ(loaded, changed);
}

TEST(ProfileFiles, AutomaticItemsAreSavedEmptyAndLoadBackAutomatic)
{
    ScratchFolder folder;
    const std::string file = (folder / "auto.ini");
    EncoderSettings settings = DefaultEncoderSettings(0);
    // Saved as an empty value, so it loads back as automatic like the untouched items.
    settings.Avi.Bitrate = ComboText::Typed("12a"); // not a number: not kept
    SaveProfile(file, settings);
    for (const char* key : {"VideoBitrate", "VideoFPS", "VideoAspect", "EncoderThreads"})
        EXPECT_EQ(ReadAllKeys(file)["AVI"][key], "") << key;

    // Changed settings are in place first, so an empty key must reset its field: the bitrate 1500
    // has to become automatic. A key that is absent would leave most fields as they were.
    EncoderSettings loaded = ChangedSettings();
    ASSERT_TRUE(LoadProfile(file, loaded, Context()));
    EXPECT_EQ(loaded.Avi, DefaultAviVideoSettings(0));
    EXPECT_EQ(loaded.Audio, DefaultAudioSettings());
    EXPECT_EQ(loaded.Mpg, DefaultMpgVideoSettings());
}

// Case and punctuation do not count in a name: H264, h.264 and H-264 all give 2, and a.c-3 gives
// the same 3 as AC3. The caption for copying matches as well, with Ö and ö taken as equal.
TEST(ProfileFiles, CodecNamesAreReadTolerantly)
{
    const struct
    {
        const char* Name;
        // The expected index, or -1 where the name is not a video codec. The same name is also
        // looked up as an audio codec, and copy is known to both, as 9 and 8.
        int32_t Video;
        int32_t Audio;
    } cases[] = {
        {"h.264", 2, -1},
        {"H264", 2, -1},
        {"x264", 2, -1},
        {"H-264", 2, -1},
        {"Xvid", 0, -1},
        {"divx3", 1, -1},
        {"Motion JPEG", 7, -1},
        {"wmv", 6, -1},
        {"Theora", -1, -1},
        {"copy", 9, 8},
        {"audiostrom kopieren", -1, 8},
        {"VIDEOSTRÖM KÖPIEREN", 9, -1},
        {"wav", -1, 7},
        {"WMA v1", -1, 5},
        {"a.c-3", -1, 3},
    };
    for (const auto& c : cases) {
        // The fallback is -1 because 0 is a real codec, so an unknown name cannot pass for a known
        // one.
        EXPECT_EQ(GetVideoCodecIndexByName(c.Name, -1, "Videoström köpieren"), c.Video) << c.Name;
        EXPECT_EQ(GetAudioCodecIndexByName(c.Name, -1, "Audiostrom kopieren"), c.Audio) << c.Name;
    }
    EXPECT_EQ(GetVideoCodecIniName(2, "XVID"), "H.264");
    // Copy is the video item 9, so 10 has no name and the fallback text comes back; the audio call
    // below does the same with 9, one past its copy item 8.
    EXPECT_EQ(GetVideoCodecIniName(10, "XVID"), "XVID");
    EXPECT_EQ(GetAudioCodecIniName(9, "MP3"), "MP3");
}

// A missing video key and an unusable one differ: the first reads as Xvid whatever the default is,
// the second takes DefaultVideoCodec. So with a default of 2, the values 57, Theora and a number
// of twenty digits all give 2. Audio ends at 0 in both situations.
TEST(ProfileFiles, CodecChoicesFallBackToTheDefaults)
{
    const struct
    {
        const char* Lines; // the AVI and AUDIO sections' codec keys
        int32_t DefaultVideoCodec;
        int32_t Video;
        int32_t Audio;
    } cases[] = {
        {"", 2, ItemIndex::AviCodecXvid, ItemIndex::AudioCodecAuto}, // missing keys read as Xvid and Auto
        {"[AVI]\nVideoCodec=3\n[AUDIO]\nAudioCodec=4\n", 2, 3, 4},
        {"[AVI]\nVideoCodec=57\n[AUDIO]\nAudioCodec=-1\n", 2, 2, 0},
        {"[AVI]\nVideoCodec=Theora\n[AUDIO]\nAudioCodec=Vorbis\n", 2, 2, 0},
        {"[AVI]\nVideoCodec=99999999999999999999\n", 2, 2, 0},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        const std::string file = folder.Write("codec.ini", c.Lines);
        // Audio codec 3 is set before the load, so an expected 0 shows that the old choice is
        // replaced and not kept.
        EncoderSettings settings = ChangedSettings();
        ASSERT_TRUE(LoadProfile(file, settings, Context(c.DefaultVideoCodec)));
        EXPECT_EQ(settings.Avi.Codec, c.Video) << c.Lines;
        EXPECT_EQ(settings.Audio.Codec, c.Audio) << c.Lines;
    }
}

TEST(ProfileFiles, MalformedValuesKeepOrRepairAndLoseNothingElse)
{
    ScratchFolder folder;
    // The first two lines belong to no section and hold bytes that are not valid UTF-8; the
    // sections after them must still be read.
    const std::string file =
        folder.Write("bad.ini", "garbage without a section\n"
                                "\x01\xff\xfe=??\n"
                                "[MAIN]\nOutputFormat=avi\n"
                                "[AVI]\nVideoBitrate=12a\nVideoAspect=wide\n"
                                "VideoFPS=automatisch\nVideo2Pass=yes\nEncoderThreads= 4\n"
                                "[MPG]\nVideoFormat=7\nMPEGVersion=1\n"
                                "[AUDIO]\nAudioChannels=-1\nVolume=500\n"
                                "AudioSampling=99999999999999\n"
                                "[ADVANCED]\nResolution=17\nResWidth=99999999999\n"
                                "ResHeight=1\nCropTop=6000\nInterlacing=5\n"
                                "SaturationValue=31\nBrightnessValue=-21\n"
                                "ConvertColorsValue=2\nRotateValue=45\n"
                                "Negative=0x0\nFlipVertical=-7\n");
    EncoderSettings settings = ChangedSettings();
    ASSERT_TRUE(LoadProfile(file, settings, Context()));

    // Fields not listed below keep their earlier value: AudioChannels=-1 leaves 2, and a ResWidth
    // too large for the field leaves 1280.
    EncoderSettings expected = ChangedSettings();
    expected.OutputFormat = ofAvi;
    expected.Avi.Bitrate = ComboText::Automatic();
    expected.Avi.Aspect = ComboText::Automatic();
    expected.Avi.FPS = ComboText::Automatic();
    // The blank before the 4 is dropped, so the text is still a number.
    expected.Avi.Threads = ComboText::Typed("4");
    expected.Avi.Codec = ItemIndex::AviCodecXvid; // missing codec keys read as Xvid and Auto
    expected.Audio.Codec = ItemIndex::AudioCodecAuto;
    expected.Mpg.MpegVersion = 1;
    // Volume, height and crop are pulled to the nearest limit: 500 becomes 300, a height of 1
    // becomes 2 and a crop of 6000 becomes 5000.
    expected.Audio.Volume = 300;
    expected.Audio.Sampling = ComboText::Automatic();
    expected.Advanced.ResHeight = 2;
    expected.Advanced.CropTop = 5000;
    // Interlacing, saturation, brightness and the colour choice go to a fixed value instead of the
    // nearest limit: saturation 31 becomes 10 and brightness -21 becomes 0.
    expected.Advanced.Interlacing = 0;
    expected.Advanced.SaturationValue = 10;
    expected.Advanced.BrightnessValue = 0;
    expected.Advanced.ConvertColorsValue = 0;
    expected.Advanced.RotateText = "45";
    // The text 0x0 is read as a hexadecimal zero, hence false, while -7 is not zero and agrees
    // with the true already held by FlipVertical.
    expected.Advanced.Negative = false;
    EXPECT_EQ(settings, expected);
}

// A tag is one word of up to four printable characters; another keeps the tag there was and is said.
TEST(ProfileFiles, AVideoTagThatIsNoTagIsRefused)
{
    // Blanks around a tag are trimmed and an empty value clears the tag. XVIDX fails by its fifth
    // character; the last row is only two bytes long but not printable ASCII.
    const struct
    {
        std::string Line;
        std::string Loaded; // of "DX50" before
    } cases[] = {
        {"VideoTag=XVID", "XVID"},
        {"VideoTag=  FMP4 ", "FMP4"},
        {"VideoTag=", ""},
        {"VideoTag=XVID -f avi /home/u/thesis.avi", "DX50"},
        {"VideoTag=XVIDX", "DX50"},
        {"VideoTag=X\tY", "DX50"},
        {"VideoTag=\xc3\xa9", "DX50"},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        const std::string file =
            folder.Write("tag.ini", "[AUDIO]\nAudioBitrate=160\n[ADVANCED]\n" + c.Line + "\n");
        EncoderSettings settings = DefaultEncoderSettings(0);
        settings.Advanced.VideoTag = "DX50";
        std::vector<std::string> refused;
        ASSERT_TRUE(LoadProfile(file, settings, Context(), &refused));
        EXPECT_EQ(settings.Advanced.VideoTag, c.Loaded) << c.Line;
        EXPECT_EQ(settings.Audio.Bitrate, ComboText::Typed("160")) << c.Line;
        // The expected count is derived from the kept tag, so a row that loads DX50 as a valid tag
        // would be counted as a refusal.
        EXPECT_EQ(refused.size(), c.Loaded == "DX50" ? 1u : 0u) << c.Line;
    }
}

// The settings after a refused tag load as any others; the message names the tag refused and the tag kept.
TEST(ProfileFiles, AProfileLoadsWholePastARefusedVideoTag)
{
    ScratchFolder folder;
    const std::string file =
        folder.Write("handed.ini", "[ADVANCED]\nForceVideoTag=1\n"
                                   "VideoTag=XVID -f avi /home/u/thesis.avi\n"
                                   "CropTop=8\nAdditionalParams=-g 12\nRotate=1\nRotateValue=90\n");
    EncoderSettings settings = DefaultEncoderSettings(0);
    settings.Advanced.VideoTag = "DX50";
    // Copied after the tag is set, so expected already holds DX50 and only the settings around the
    // refused line need changing.
    EncoderSettings expected = settings;
    expected.Advanced.ForceVideoTag = true;
    expected.Advanced.CropTop = 8;
    expected.Advanced.AdditionalParams = "-g 12";
    expected.Advanced.Rotate = true;
    expected.Advanced.RotateText = "90";
    std::vector<std::string> refused;
    ASSERT_TRUE(LoadProfile(file, settings, Context(), &refused));
    EXPECT_EQ(settings, expected);
    // Comparing the whole vector also proves that there is exactly one message.
    EXPECT_EQ(refused,
              std::vector<std::string>{"\"" + file +
                                       "\": The video tag \"XVID -f avi /home/u/thesis.avi\" was not "
                                       "loaded: a video tag is at most four printable characters. The "
                                       "tag \"DX50\" is kept."});
}

TEST(ProfileFiles, SavingKeepsWhatWasWrittenByHand)
{
    ScratchFolder folder;
    const std::string file =
        folder.Write("hand.ini", "; my fast profile\n"
                                 "[MAIN]\nDisplayName=Fast [clb=#FF0000]\nSortIndex=1.5\n"
                                 "AppName=Old\n"
                                 "[NOTES]\nWho=me\n");
    // Saving merges into the existing file: its own keys, such as AppName, are replaced, while
    // unknown keys and sections stay.
    SaveProfile(file, DefaultEncoderSettings(0));
    SectionKeys keys = ReadAllKeys(file);
    EXPECT_EQ(keys["MAIN"]["DisplayName"], "Fast [clb=#FF0000]");
    EXPECT_EQ(keys["MAIN"]["SortIndex"], "1.5");
    EXPECT_EQ(keys["MAIN"]["AppName"], "Quillmark");
    EXPECT_EQ(keys["NOTES"]["Who"], "me");
    std::string firstLine;
    // The first line is read directly because a comment is not a key and ReadAllKeys cannot show
    // it.
    std::getline(std::ifstream(file), firstLine);
    EXPECT_EQ(firstLine, "; my fast profile");
}

TEST(ProfileFiles, AdditionalParamsKeepQuotesAndBecomeOneLine)
{
    ScratchFolder folder;
    const std::string file = (folder / "params.ini");
    EncoderSettings settings = DefaultEncoderSettings(0);
    // An ini value has to fit on one line: the inner line break becomes a single blank, and the
    // blanks in front and the break at the end are dropped.
    settings.Advanced.AdditionalParams = "  -vf \"scale=2:2\"\r\n-metadata title=\"&quot;x\"\n";
    SaveProfile(file, settings);
    EncoderSettings loaded = DefaultEncoderSettings(0);
    ASSERT_TRUE(LoadProfile(file, loaded, Context()));
    // A literal "&quot;" typed by the user reads back as a quote: the stored form cannot tell them apart.
    EXPECT_EQ(loaded.Advanced.AdditionalParams, "-vf \"scale=2:2\" -metadata title=\"\"x\"");
}

TEST(ProfileFiles, AMissingFileChangesNothingAndAFailedSaveRaises)
{
    ScratchFolder folder;
    EncoderSettings settings = ChangedSettings();
    EXPECT_FALSE(LoadProfile((folder / "none.ini"), settings, Context()));
    // A path that names a folder counts as no profile too and returns false without raising.
    EXPECT_FALSE(LoadProfile(folder.Path(), settings, Context()));
    EXPECT_EQ(settings, ChangedSettings());
    // A plain file cannot contain another, so saving below it fails whatever the access rights
    // are.
    const std::string notAFolder = folder.Write("plain", "");
    EXPECT_THROW(SaveProfile(notAFolder + "/x.ini", settings), EIniFileError);
}

// A save reads the profile once and replaces it once, with every key; a load reads it once.
TEST(ProfileFiles, SavedAndLoadedInOneGo)
{
    ScratchFolder folder;
    const std::string file = folder / "one.ini";
    FileEvents events(folder.Path());
    SaveProfile(file, ChangedSettings());
    EXPECT_EQ(events.MovedIn("one.ini"), 1);
    // The file does not exist before this save, so not opening it at all is fine too.
    EXPECT_LE(events.Opened("one.ini"), 1);

    // Drops the events of the save, so that the count below belongs to the load alone.
    events.Reset();
    EncoderSettings loaded = DefaultEncoderSettings(0);
    ASSERT_TRUE(LoadProfile(file, loaded, Context()));
    EXPECT_EQ(events.Opened("one.ini"), 1);
}
