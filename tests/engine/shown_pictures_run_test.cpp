// Pictures come out as players show their input: the right way up and of the same shape. Each output is read
// back with ffprobe.

#include "real_media_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using real_media::Probe;

} // namespace

// An AVI file states no turn: a turned phone clip copied into one would play on its side, so its row is
// refused before the encoder, and the batch goes on. Encoded, the clip comes out upright; a clip that is not
// turned is copied as it is.
TEST_F(RealMediaRun, AClipTheAviFileCannotShowTurnedIsNotCopied)
{
    const std::string turned = test_media::TurnedPhoneClip();
    ASSERT_EQ(Probe(turned, "stream=width,height,codec_name:stream_side_data=rotation -select_streams v"),
              "h264,320,180,-90\n");
    const std::string unturned = test_media::PortraitClip();
    FakeRunHost host;
    FakeFileList files;
    Input(files, "turned.mp4", turned);
    Input(files, "unturned.mp4", unturned);
    EncoderSettings settings = DefaultEncoderSettings(0);
    settings.Avi.Codec = ItemIndex::AviCodecCopy;
    Run(host, files, settings);
    EXPECT_EQ(files.Statuses, (std::vector<std::string>{"Refused - Video codec: COPY (h264)", "Done"}));
    EXPECT_TRUE(
        Logged(host, "Players show this picture turned by 90 degrees, which an AVI file cannot state"))
        << ::testing::PrintToString(host.LogLines);
    EXPECT_FALSE(fs::exists(Dir + "/turned.avi"));
    EXPECT_EQ(Probe(Dir + "/unturned.avi", "stream=codec_name,width,height -select_streams v"),
              "h264,360,640\n");

    FakeRunHost encoding;
    EXPECT_EQ(ConvertAlone(encoding, "encoded.mp4", turned,
                           [](EncoderSettings& s) { s.Avi.Codec = ItemIndex::AviCodecH264; }),
              "Done");
    EXPECT_EQ(Probe(Dir + "/encoded.avi", "stream=width,height -select_streams v"), "180,320\n");
}
