#pragma once

#include "engine/encoder/parameter_builders.h"
#include "engine/kept/encoder_settings.h"
#include "engine/media/media_info_records.h"

#include <optional>
#include <string>

class IRunHost;

// The command-line preview: the encoder command line, or the two lines of a two-pass encoding separated by
// an empty line, that the settings would run for the input file, whose media facts (media, the encoder's
// report on the file, read as the run reads it) choose some of the options. Without a file the input stands
// as "<input_file>" and media is empty; the output always stands as "<output_file>". A setting the builders
// refuse has its warning shown (through environment.ShowWarning, else the host), and the text is the
// warnings instead of a command that would lack the refused group. The arguments stand one blank apart, so
// no run of blanks is left to reduce, and a file name keeps the blanks it has.
std::string BuildCommandLinePreview(IRunHost& host, const std::optional<std::string>& inputFile,
                                    const TVideoFileInfo& media, const EncoderSettings& settings,
                                    TBuilderEnvironment environment, const std::string& encoderPath);
