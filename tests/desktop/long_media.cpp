/*
 * Makes long inputs out of one-second clips, one by running ffmpeg here and copying the stream,
 * the other by handing test_media::Generated the arguments of a full encode.
 */
#include "long_media.h"

#include "child_processes.h"
#include "engine/test_media.h"

#include <filesystem>
#include <gtest/gtest.h>

std::string LongConversionInput()
{
    const std::string second = test_media::Folder() + "/second_720p.mp4";
    const std::string input = test_media::Folder() + "/five_minutes_720p.mp4";
    // An existing file is returned as it is, judged by its presence alone.
    if (std::filesystem::exists(input))
        return input;
    // The second command reads what the first writes; -stream_loop counts repeats after the first
    // pass, so 299 + 1 passes give 300 s.
    const std::vector<std::vector<std::string>> commands = {
        {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
         "testsrc=size=1280x720:rate=25:duration=1", "-c:v", "mpeg4", "-q:v", "20", second},
        {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-stream_loop", "299", "-i", second, "-c", "copy",
         input}};
    for (const auto& command : commands) {
        const CommandResult result = RunCommand(command);
        // This fails the test without leaving the function, so the path is still returned.
        if (!result.Finished || result.ExitStatus != 0)
            ADD_FAILURE() << "ffmpeg could not make the long input";
    }
    return input;
}

std::string MinuteLongAviClip()
{
    // 59 repeats after the first pass make 60 s, matching the tone's length.
    return test_media::Generated(
        "long60.avi", "-stream_loop 59 -i " + test_media::Quote(test_media::LivelyClip(1280, 720, "25", 1)) +
                          " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=60 -t 60 "
                          "-c:v mpeg4 -vtag XVID -bf 2 -q:v 4 -c:a libmp3lame -ac 2 -b:a 128k");
}
