#pragma once

#include "engine/kept/encoder_settings.h"
#include "engine/kit/file_identity.h"
#include "engine/run/unfinished_output.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Choosing a conversion's output file: its folder, its extension, and what happens when it exists.

// "mpg" for the MPG page, else "avi"; with a leading "." when bIncludeDot is set.
std::string GetExt(TOutputFormat format, bool bIncludeDot);

// The output folder as the run creates it and names an output in: the folder typed, absolute (a relative
// one counts from inputFolder, the folder of the input converted), without a trailing "/" or "/." (the root
// stays "/"). Empty when nothing was typed.
std::string OutputFolderFor(std::string_view typed, std::string_view inputFolder);

// The output's name before the existence rules: the input's name with the format's extension, beside the
// input (outDir empty) or in outDir as OutputFolderFor spells it.
std::string OutputNameFor(const std::string& input, const std::string& outDir, TOutputFormat format);

enum TOutputDecision
{
    odNew,         // no file of that name exists
    odRenamed,     // a counter was added
    odOverwritten, // the existing file is written over
    odSkipped,     // the file is not converted
    odNoFreeName,  // every counter is taken
    odNamesHeld,   // each name tried was found claimed as it was claimed
    odFailed       // the file to write the output into cannot be made (Unfinished.ErrorText() says why)
};

struct TOutputChoice
{
    std::string FileName;
    TOutputDecision Decision = odNew;
    // The file the encoder writes the output into (unfinished_output.h), claimed for it when the choice was
    // made with claim set and the output is to be written.
    TUnfinishedOutput Unfinished;
};

// The files of one run that no output may replace or share: its inputs, the files and folders given to the
// program while it runs, and the outputs it has chosen so far, whether they are made already or (in a script)
// only when it runs.
class TRunFiles
{
public:
    // An input that cannot be examined is left out: no output of that name can be examined either.
    void AddInput(const std::string& fileName);
    void AddOutput(const std::string& fileName);
    // A file or folder given to the program while the run goes on: no output replaces it or a file under it.
    // It is examined only when an output would replace a file.
    void AddGiven(const std::string& name);
    // An output the run has made: the file named fileName, as the run held it.
    void AddMadeOutput(const std::string& fileName, const std::optional<TFileIdentity>& file);
    // The file named fileName, which the file system knows as file, is one of the inputs, under whatever
    // spelling (links, "./", "//", and where names have no case, another case), whatever inode number the
    // file system gives that spelling; or a file given meanwhile, or one under a folder given.
    bool IsInput(const std::string& fileName, const TFileIdentity& file) const;
    // The name leads to an output chosen before, whether or not it exists (its folder under whatever
    // spelling and the same name in it), or to an output made, under whatever spelling the file system finds
    // it (a file system whose names have no case finds "Clip.avi" under "clip.avi").
    bool IsOutput(const std::string& fileName) const;

private:
    // An output as its folder and its name in that folder; a folder that cannot be examined (yet) is kept
    // by its spelling.
    struct TOutputName
    {
        std::optional<TFileIdentity> Folder;
        std::string FolderSpelling;
        std::string Name;
        friend bool operator==(const TOutputName&, const TOutputName&) = default;
    };
    static TOutputName OutputName(const std::string& fileName);
    bool LeadsToMadeOutput(const std::string& fileName) const;
    bool IsGiven(const std::string& fileName, const TFileIdentity& file) const;

    struct TMadeOutput
    {
        std::string FileName;
        TFileIdentity File;
    };

    struct TInput
    {
        TFileIdentity File;
        std::string StoredPath; // empty where it could not be read
    };

    std::vector<TInput> FInputs;
    std::vector<TOutputName> FOutputs;
    std::vector<TMadeOutput> FMadeOutputs;
    std::vector<std::string> FGiven; // the files and folders given meanwhile, as named
};

// Applies the existing-output rule (TOutputExistsAction) to an output name. An output that is one of the
// run's input files, under whatever spelling, always gets a counter, so that no input is written over;
// with skip it is then skipped. An output the run has chosen for an earlier input, or one another running
// program is writing now, gets the next free counter too, whatever the rule, and is converted: the rule
// governs the files that were there before the run. A rule other than the three is taken as rename.
//
// With claim set, the name of an output to be written is claimed as the output is chosen, so that another
// program choosing an output of the same name at the same moment finds it being written and takes the next
// counter. When another program claims it first, or something else stands under its claim name, the choice is
// made again, passing that name over. The claim is made in folderFd, the output's folder as the run knows it,
// or where that is -1, in the folder the output's name leads to.
TOutputChoice ChooseOutput(const std::string& output, int32_t outputExists, const TRunFiles& run, bool claim,
                           int folderFd = -1);

// The first name from output on (output itself, then its counters) that nothing stands under, that no
// program is writing, that the run has not chosen and that is not passed over; empty when every counter is
// taken.
std::string FreeOutputName(const std::string& output, const TRunFiles& run,
                           const std::vector<std::string>& passedOver = {});
