#pragma once

#include <string>
#include <string_view>
#include <vector>

// The level the encoder gives each line of its log, which it tags the line with when asked ("-loglevel
// +level"): "[mpeg2video @ 0x55d8] [error] ac-tex damaged at 7 11", "[info] frame=   25 fps=0.0 ...". The
// tag stands after the names of the parts that printed the line. The conversion asks for the tags to tell
// the errors in its log from the rest, and takes them out again before a line is shown or kept. Lines the
// encoder prints outside its log ("    Last message repeated 2 times"), and the pieces of an overlong
// line after the first, have no tag.

enum class TLogLevel
{
    Unknown, // no tag
    Error,   // an error, or worse: the encoder's "error", "fatal" and "panic"
    Other,   // a warning, or the encoder's usual information
    Verbose, // more than its usual information: "verbose", "debug", "trace"
};

// The arguments that ask the encoder for the tags, keeping its level and its other log flags; none for an
// encoder too old to tag its lines (levelTags false: before 4.1), whose lines then all have no tag.
std::vector<std::string> LogLevelTagArguments(bool levelTags);

// The arguments of a conversion: the tags, and the verbose lines besides the usual ones, for the summary of
// what the encoder read from its input (missing_pictures.h). The conversion shows and keeps none of those.
// An encoder that cannot tag its lines is left at its usual level: its verbose lines could not be told apart.
std::vector<std::string> ConversionLogArguments(bool levelTags);

struct TTaggedLine
{
    std::string Text; // the line without its tag
    TLogLevel Level = TLogLevel::Unknown;
};

TTaggedLine ReadLogLevel(std::string_view line);
