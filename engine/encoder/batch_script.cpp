/*
 * Builds a shell script line by line in FLines. The constructor writes the settings and the fixed
 * shell functions, AddFile appends a block per file that sets variables and then calls
 * begin_output, encode and end_output, and Finish appends the closing lines. The calls belong in
 * that order, with Text or SaveToFile last. Parameters are quoted twice, once as single words and
 * once as the value of a variable: the assignment takes off the outer layer and the eval in encode
 * the inner one. The blocks share the script's variables and descriptor 3, so they run one after
 * another.
 */
#include "engine/encoder/batch_script.h"

#include "engine/kit/file_identity.h"
#include "engine/tools/encoder_trouble_messages.h"
#include "platform/system/file_io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

constexpr std::string_view FileRule = "/////////////////////////////////";

// The shell functions every conversion of the script calls around its encoder commands: they keep an
// output's name to the same rules as the conversion run, whatever another user puts under it before or
// while the script runs.
constexpr std::string_view OutputFunctions = R"sh(
# The encoder never opens a name in an output's folder, where another user may have put anything, such as a
# link to a file of yours: it writes through descriptor 3, open on a file this script made anew, by a name
# in a folder of the script's own that leads to that descriptor, and keeps its two-pass logs in that folder.
# Under "set -C" a ">" makes a file only where no name stands.
set -C
work=$(mktemp -d) || exit 1
Unfinished=
Copy=
Before=
Encoding=
WriteFailed=
Damaged=
converted=0
damaged=0
skipped=0
failed=0
trap 'drop_copy; drop_unfinished; rm -rf "$work"' EXIT
trap 'stop_encoder; exit 129' HUP
trap 'stop_encoder; exit 130' INT
trap 'stop_encoder; exit 143' TERM

# Says why the file is not converted, or its output not kept, naming the output, and fails the conversion.
refuse() {
    printf '%s: %s\n' "$OutputFile" "$1" >&2
    status=1
    failed=$((failed + 1))
}

# The name leads to the file open as descriptor 3, not through a link.
is_ours() {
    [ ! -L "$1" ] && [ "$1" -ef /proc/self/fd/3 ]
}

# What the file system shows of a file where its number does not tell it from others: its device, size,
# last write and mode.
Shown='shown %d %s %y %f'

# The name holds the file open as descriptor 3: is_ours, or, where the file system numbers each name of a
# file on its own (a hard link through FUSE, as on an sshfs share), a regular file that shows the same.
holds_output() {
    is_ours "$1" && return 0
    [ ! -L "$1" ] && [ -f "$1" ] || return 1
    case $(stat -f -c %t -- "$1") in
    @NumberingAnew@) [ "$(stat -c "$Shown" -- "$1")" = "$(stat -L -c "$Shown" /proc/self/fd/3)" ] ;;
    *) return 1 ;;
    esac
}

# Notes the output just named as one of this script's: its device and number, and what is shown of it.
note_made() {
    stat -c 'number %d:%i' -- "$OutputFile" >>"$work/made" &&
        stat -c "$Shown" -- "$OutputFile" >>"$work/made"
}

# The file system found the file under the name, but its folder lists no entry spelled so: it is another
# spelling of an entry's name.
is_other_spelling() {
    ! find "${1%/*}/" -mindepth 1 -maxdepth 1 -printf '%f\n' | grep -Fqx -e "${1##*/}"
}

# The name leads to an output this script wrote, whatever its spelling: on a file system without case, such
# as a USB stick's, "Clip.avi" and "clip.avi" are one file. The file is known by its device and number, or,
# where the file system numbers each spelling of a name anew (FAT, exFAT, FUSE), by what it shows under
# another spelling of a name: a file listed under the name itself that shows the same (one the same size,
# written in the same second of a share's whole-second times) is another file.
is_made() {
    [ -f "$work/made" ] && [ ! -L "$1" ] && [ -e "$1" ] || return 1
    grep -Fqx -e "$(stat -c 'number %d:%i' -- "$1")" "$work/made" && return 0
    case $(stat -f -c %t -- "$1") in
    @NumberingAnew@) is_other_spelling "$1" && grep -Fqx -e "$(stat -c "$Shown" -- "$1")" "$work/made" ;;
    *) return 1 ;;
    esac
}

# Makes the file the output is written into, opens it as descriptor 3 and sets Encoded, the name the
# encoder writes it through. The file is made under a hidden name of its own beside the output, to get the
# output's name once whole: a script stopped, killed or cut off by a power loss leaves no cut file under
# that name. Anything but a regular file under the output's name, or any file where the batch does not
# overwrite, fails the conversion; where the batch skips such files, the file is skipped.
begin_output() {
    Unfinished=
    WriteFailed=
    Damaged=
    if is_made "$OutputFile"; then
        refuse 'not converted: the file system takes that name for the one of an output this script wrote'
        return 1
    fi
    if [ -e "$OutputFile" ] || [ -L "$OutputFile" ]; then
        if [ "$existing" = skip ]; then
            printf '%s: skipped: a file of that name exists\n' "$OutputFile" >&2
            skipped=$((skipped + 1))
            return 1
        fi
        if [ "$existing" != replace ]; then
            refuse 'not converted: something stands under that name, and this batch replaces no file'
            return 1
        fi
        if [ -L "$OutputFile" ] || [ ! -f "$OutputFile" ]; then
            refuse 'not converted: a link, or something other than a file, stands under that name'
            return 1
        fi
    fi
    Unfinished=$(mktemp -u "${OutputFile%/*}/.XXXXXXXXXX.unfinished")
    if ! command exec 3>"$Unfinished"; then
        Unfinished=
        refuse 'not converted: its file cannot be made'
        return 1
    fi
    if [ ! -f /proc/self/fd/3 ]; then
        exec 3>&-
        Unfinished=
        refuse 'not converted: something other than a file was put under that name meanwhile'
        return 1
    fi
    # Named as the output, or where the script's folder takes no name that long, "output" and its extension.
    Encoded=$work/${OutputFile##*/}
    if ! ln -sf /proc/self/fd/3 "$Encoded" 2>/dev/null; then
        Encoded=$work/output.${OutputFile##*.}
        if ! ln -sf /proc/self/fd/3 "$Encoded"; then
            end_output 1 'not converted: the encoder cannot be given a name to write its file through'
            return 1
        fi
    fi
}

# What the encoder reports at its error level goes to the file errors as well: the report it writes where
# FFREPORT asks for one, into its descriptor 5, below two lines that give its command line.
ErrorReport='file=/proc/self/fd/5:level=16'

# Runs a pass of the encoder ($1: 0 for the only pass, else its number; the passes of two run in the script's
# own folder, where the encoder keeps its logs between them), the words of $2 its arguments, as eval reads
# them back, and returns its exit status. It runs in the background while the script waits for it: a signal
# to stop the script reaches the script's trap at once, which stops the encoder (stop_encoder), where the
# script would wait for an encoder in the foreground to convert to the end first. A pass that ended well
# fails all the same where the encoder reported that it could not write the output (a full disk fails the
# output's end after its data, and the encoder may still end with 0); where it reported a note of damage in
# its input, the output is from a damaged input.
encode() {
    Before=$!
    Encoding=yes
    if [ "$1" -eq 0 ]; then
        eval "FFREPORT=\$ErrorReport \"\$ffmpeg\" $2 5>|\"\$work/errors\" &"
    else
        eval "(cd \"\$work\" && FFREPORT=\$ErrorReport exec \"\$ffmpeg\" $2) 5>|\"\$work/errors\" &"
    fi
    wait "$!"
    set -- "$?"
    Encoding=
    if [ "$1" -ne 0 ]; then
        return "$1"
    elif reports "$WriteErrors"; then
        WriteFailed=yes
        return 1
    elif reports "$DamageNotes"; then
        Damaged=yes
    fi
}

# The encoder's errors, below their first two lines and with the names of the input and of the file it wrote
# left out, hold one of the messages of $1 (separated by "|"). Read byte by byte, whatever the names hold.
reports() {
    Messages=$1 Input=$InputFile Written=$Encoded LC_ALL=C awk '
        function without(line, name,   at) {
            while (name != "" && (at = index(line, name)) > 0)
                line = substr(line, 1, at - 1) substr(line, at + length(name))
            return line
        }
        BEGIN { count = split(ENVIRON["Messages"], messages, "|") }
        NR > 2 {
            line = without(without($0, ENVIRON["Input"]), ENVIRON["Written"])
            for (i = 1; i <= count; i++)
                if (index(line, messages[i]) > 0)
                    found = 1
        }
        END { exit !found }' <"$work/errors"
}

# Stops the encoder that runs, as the program stops it: asked to end, and killed where it has not ended two
# seconds later; then waits for it. The encoder is the last process the script started in the background,
# once that is another than the last one before (a signal may come as the encoder is started).
stop_encoder() {
    if [ -z "$Encoding" ] || [ -z "$!" ] || [ "$!" = "$Before" ]; then
        return 0
    fi
    set -- "$!" 0
    kill -TERM "$1" 2>/dev/null
    while [ "$2" -lt 20 ] && is_running "$1"; do
        LC_ALL=C sleep 0.1
        set -- "$1" $(($2 + 1))
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1"
    Encoding=
}

# The process ($1), a child of the script's, has not ended: it is no zombie that waits for the script's wait.
is_running() {
    { read -r Stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    case ${Stat##*) } in
    Z*) return 1 ;;
    esac
}

# Gives the output its name once the encoder is done ($1: its exit status), or removes what a failed
# conversion wrote, saying why ($2, else the encoder's status). An output given its name from an input the
# encoder reported damage in is said to be from a damaged input.
end_output() {
    if [ "$1" -ne 0 ]; then
        if [ -n "$2" ]; then
            refuse "$2"
        elif [ -n "$WriteFailed" ]; then
            refuse "not converted: the encoder, converting $InputFile, could not write it, and ended with status 0"
        elif [ "$1" -eq 69 ]; then
            # The encoder's status where more of its input failed to decode than it lets pass.
            refuse "not converted: input damaged or cut short: the encoder, converting $InputFile, ended with status 69"
        else
            refuse "not converted: the encoder, converting $InputFile, ended with status $1"
        fi
        if [ -z "$WriteFailed" ]; then
            status=$1
        fi
        drop_unfinished
    elif ! is_ours "$Unfinished"; then
        refuse "another program took the output's file, ${Unfinished##*/}, away while it was written"
    elif ! name_output; then
        drop_unfinished
    elif ! holds_output "$OutputFile"; then
        refuse 'another program put something else under that name while the output was written'
    else
        note_made
        converted=$((converted + 1))
        if [ -n "$Damaged" ]; then
            damaged=$((damaged + 1))
            printf '%s: Done - input damaged or cut short: the encoder reported damage in %s\n' \
                "$OutputFile" "$InputFile" >&2
        fi
    fi
    Unfinished=
    exec 3>&-
    rm -f "$Encoded"
}

# Gives the whole output its name: over the regular file under it where the batch overwrites, else without
# ever replacing a file, by a hard link, or where the file system has none, as a copy made where no name
# stands, which is descriptor 3 then.
name_output() {
    if [ "$existing" = replace ] && { [ -e "$OutputFile" ] || [ -L "$OutputFile" ]; }; then
        replace_output
    elif ln -- "$Unfinished" "$OutputFile" 2>/dev/null; then
        rm -f -- "$Unfinished"
    elif [ -e "$OutputFile" ] || [ -L "$OutputFile" ]; then
        refuse 'not converted: another program put something under that name while the output was written'
        return 1
    elif command exec 4>"$OutputFile"; then
        Copy=$OutputFile
        if cat -- "$Unfinished" >&4 && [ ! -L "$Copy" ] && [ "$Copy" -ef /proc/self/fd/4 ]; then
            rm -f -- "$Unfinished"
            Copy=
            exec 3>&4 4>&-
            return 0
        fi
        drop_copy
        refuse 'cannot be given its name'
        return 1
    else
        refuse 'cannot be given its name'
        return 1
    fi
}

# Removes a copy that did not become the output, where the name still leads to it.
drop_copy() {
    if [ -n "$Copy" ] && [ ! -L "$Copy" ] && [ "$Copy" -ef /proc/self/fd/4 ]; then
        rm -f -- "$Copy"
    fi
    Copy=
    exec 4>&-
}

# Renames the output's file over the regular file under the output's name.
replace_output() {
    if [ -L "$OutputFile" ] || { [ -e "$OutputFile" ] && [ ! -f "$OutputFile" ]; }; then
        refuse 'not replaced: a link, or something other than a file, was put under that name meanwhile'
    elif is_made "$OutputFile"; then
        refuse 'not replaced: an output this script wrote was put under that name meanwhile'
    elif ! mv -fT "$Unfinished" "$OutputFile"; then
        refuse 'cannot be replaced'
    else
        return 0
    fi
    return 1
}

# Removes the output's file, a conversion's that failed or was stopped, where the name still leads to it.
drop_unfinished() {
    if [ -n "$Unfinished" ] && is_ours "$Unfinished"; then
        rm -f "$Unfinished"
    fi
}

# The last line: how many files the script converted, skipped and failed.
tell_counts() {
    printf '%s converted' "$converted"
    if [ "$damaged" -gt 0 ]; then
        printf ' (%s from an input damaged or cut short)' "$damaged"
    fi
    printf ', %s skipped, %s failed\n' "$skipped" "$failed"
}

)sh";

// The ranges are compared directly, so the locale has no say, and the bytes of a letter beyond
// ASCII in a UTF-8 name count as not plain, which puts that name in quotes.
bool IsPlainShellCharacter(char c)
{
    // A word such as a=b counts as plain. The shell reads it as an argument where it follows a
    // command's name, as the encoder's words do; placed first on a line it would be an assignment.
    // Blanks, quotes, $, *, ? and ~ are left out of the list, since the shell acts on them.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-+=:,./@%^").find(c) != std::string_view::npos;
}

// Quotes whatever it is given, so an empty text becomes '' and still counts as a word.
std::string SingleQuoted(std::string_view text)
{
    std::string quoted = "'";
    // Nothing but a single quote has a meaning between single quotes, so that one character closes
    // the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A variable holding shell words; the commands read it back through eval, so each word arrives whole.
std::string Assignment(std::string_view name, const std::vector<std::string>& words)
{
    // Two layers of quotes: the words -metadata and title=My film first become -metadata 'title=My
    // film', and then the value '-metadata '\''title=My film'\'''. With one layer the eval would
    // split the title at its blank. No words give an empty value, which adds no argument to the
    // command, while an empty word inside the list stays '' and reaches the encoder as an empty
    // argument.
    return std::string(name) + "=" + SingleQuoted(ShellWords(words));
}

// The line of the functions with the file system types that number files anew put in, as "stat -f -c %t"
// prints them: "4d44 | 2011bab0 | 65735546".
std::string WithFileSystemTypes(std::string_view line)
{
    // Must be spelled as in the case patterns of holds_output and is_made. The first place on a
    // line is replaced and no later one, which is enough as each pattern stands on a line of its
    // own.
    constexpr std::string_view Place = "@NumberingAnew@";
    std::string text(line);
    const size_t at = text.find(Place);
    if (at == std::string::npos)
        return text;
    // The types become the alternatives of a case pattern, so the list needs at least one: with
    // none, the pattern before the ")" would be empty, a syntax error that keeps the script from
    // running.
    std::string types;
    for (const unsigned long type : FileSystemsNumberingAnew()) {
        // Room for the 16 hexadecimal digits of a 64-bit number and the closing zero.
        char hex[24];
        // Lower case without "0x" or leading zeros, because the shell compares the pattern with
        // stat's output as text: 0x4d44 has to appear as 4d44.
        std::snprintf(hex, sizeof hex, "%lx", type);
        types += (types.empty() ? "" : " | ") + std::string(hex);
    }
    return text.replace(at, Place.size(), types);
}

// The messages separated by "|", which none of them holds.
std::string Alternatives(const std::vector<std::string_view>& messages)
{
    // The function reports splits this text at each "|" again, so a message holding that character
    // would be searched for as two shorter ones. An empty list gives an empty text, which awk
    // splits into no messages, so no line matches.
    std::string text;
    for (const std::string_view message : messages)
        text += (text.empty() ? "" : "|") + std::string(message);
    return text;
}

} // namespace

std::string ShellQuote(std::string_view word)
{
    // The test for an empty word is needed because all_of is true of an empty range: without it
    // the word would be written as nothing and vanish from the command, moving the arguments after
    // it one place up.
    if (!word.empty() && std::all_of(word.begin(), word.end(), IsPlainShellCharacter))
        return std::string(word);
    return SingleQuoted(word);
}

std::string ShellWords(const std::vector<std::string>& words)
{
    std::string text;
    // ShellQuote gives at least '' for a word, so text is empty before the first word and at no
    // later one, and each later word gets its blank, even after an empty word.
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + ShellQuote(word);
    return text;
}

// Writes everything that does not depend on a file, so the functions are defined before the first
// block calls them.
TBatchScript::TBatchScript(const std::string& encoderPath, TScriptOutputExists outputExists)
{
    // begin_output and name_output compare with "replace" and "skip" by spelling, and begin_output
    // takes any other word as a refusal. A value outside the enumeration therefore ends in the
    // choice that touches no existing file.
    const char* const existing = outputExists == seReplace ? "replace"
                                 : outputExists == seSkip  ? "skip"
                                                           : "refuse";
    // The "#!" line has to be the first for the system to start the script with the shell. "set
    // -f" turns off the expansion of * and ? to file names for the whole script. The status starts
    // at 0 and is changed by failures alone, so a later success does not hide an earlier failure.
    FLines = {"#!/bin/sh",
              "set -f",
              "ffmpeg=" + SingleQuoted(encoderPath),
              std::string("existing=") + existing,
              "status=0",
              "WriteErrors=" + SingleQuoted(Alternatives(EncoderWriteErrors())),
              "DamageNotes=" + SingleQuoted(Alternatives(InputDamageMessages()))};
    // Cuts the functions into lines, so that FLines holds one line per entry here too. The literal
    // starts with a line break and ends with two, which gives an empty line before and after the
    // functions. Text behind the last line break would be dropped, so the literal has to end with
    // one.
    std::string_view text = OutputFunctions;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        FLines.push_back(WithFileSystemTypes(text.substr(0, end)));
        // Steps over the line break as well; otherwise the next search would find the same one
        // again and the loop would not end.
        text.remove_prefix(end + 1);
    }
}

void TBatchScript::AddFile(int32_t fileNo, const TEncoderCommand& command)
{
    // Shell variables live on from block to block, so each block sets all of its own, even the
    // empty ones. A group left out because it is empty would give this file the parameters of the
    // file before it.
    const TEncoderParams& params = command.Params;
    FLines.push_back(Assignment("VCodec", params.VideoCodec));
    FLines.push_back(Assignment("ACodec", params.AudioCodec));
    FLines.push_back(Assignment("VezParams", params.Advanced));
    FLines.push_back(Assignment("AddParams", params.Additional));
    FLines.emplace_back();
    FLines.push_back("# " + std::string(FileRule) + " file " + std::to_string(fileNo) + " " +
                     std::string(FileRule));
    // Passes numbered above 0 run in the script's own folder, so a relative input path would be
    // looked for there.
    FLines.push_back("InputFile=" + SingleQuoted(command.InputFile));
    // The path needs a slash: the functions take the folder by cutting the last slash and what
    // follows, which leaves a bare name whole and would make the name itself the folder.
    FLines.push_back("OutputFile=" + SingleQuoted(command.OutputFile));
    FLines.push_back(Assignment("VParams", params.VideoParams));
    FLines.push_back(Assignment("AParams", params.AudioParams));
    // begin_output fails for a refused file and for a skipped one. The block is then passed over
    // and the script goes on with the next file, as a failing command does not end it.
    FLines.push_back("if begin_output; then");
    // The second pass runs only after a first that went well.
    for (const TEncoderPass& pass : command.Passes)
        FLines.push_back((&pass == &command.Passes.front() ? "    " : "        ") +
                         PassLine(command, pass.PassNo) + (&pass == &command.Passes.back() ? "" : " &&"));
    // Has to follow the passes directly, since $? is the status of the last command that ran. If
    // encode 1 returns 69, the "&&" leaves out encode 2 and end_output receives 69. The command
    // needs at least one pass: with none, $? would be the 0 of begin_output, and an empty file
    // would get the output's name.
    FLines.push_back("    end_output $?");
    FLines.push_back("fi");
}

// The pass as the run starts it, writing through the name begin_output made; encode's eval turns the
// variables back into the words they hold.
std::string TBatchScript::PassLine(const TEncoderCommand& command, int32_t passNo)
{
    // The parameter variables are expanded when encode is called, so eval sees their quoted words
    // and splits them. The escaped \$InputFile reaches eval as a variable still, in double quotes,
    // so the file name is never read as shell text, whatever it holds. The option -y is needed
    // because the output name already leads to a file, which the encoder would otherwise not
    // overwrite without asking.
    std::string line = "encode " + std::to_string(passNo) +
                       R"( "-y -i \"\$InputFile\" $VCodec $VParams $ACodec $AParams $VezParams)";
    // Placed behind $VezParams to win over a video preset given there, since the encoder takes the
    // last of a repeated option. $AddParams comes later still and can override this one.
    if (command.FasterPreset)
        line += " -preset:v faster";
    // Pass 0, the only pass, gets no option. Passes 1 and 2 get their number but no log name here,
    // so the encoder keeps its logs in the current folder, which is why encode changes to the
    // script's own folder for them.
    if (passNo > 0)
        line += " -pass " + std::to_string(passNo);
    // The encoder applies options to the file named after them, so the output's name comes last.
    // It is escaped like the input's and read by eval, after begin_output has set it.
    return line + R"( $AddParams \"\$Encoded\"")";
}

// The script ends with the status of its last failed conversion, 0 when all went well; it waits for a key
// only where someone can press one.
void TBatchScript::Finish()
{
    // To be called once, after the last AddFile: the script leaves at the exit line below, so a
    // block added later would never run.
    FLines.emplace_back();
    FLines.push_back("tell_counts");
    // Both ends are tested: without a terminal for input there is no key to wait for, and with the
    // output sent to a file the prompt would end up in that file.
    FLines.push_back("if [ -t 0 ] && [ -t 1 ]; then");
    FLines.push_back("    printf 'Press Enter to continue . . . '");
    // The variable is there because a plain sh may refuse a read without a name; its value is not
    // used.
    FLines.push_back("    read _");
    FLines.push_back("fi");
    // Leaving runs the EXIT trap, which removes the script's folder and keeps this status. If the
    // first file fails with status 69 and the second converts, the script ends with 69.
    FLines.push_back("exit $status");
}

std::string TBatchScript::Text() const
{
    // Each line gets its line break, the last one too. Before Finish the text lacks the counts and
    // the exit line.
    std::string text;
    for (const std::string& line : FLines)
        text += line + "\n";
    return text;
}

bool TBatchScript::SaveToFile(const std::string& fileName, std::string& errorText) const
{
    // Joining the text is inside the try too, so running out of memory there is reported like a
    // failed write. On success errorText keeps what it held before.
    try {
        ReplaceFileContents(fileName, Text(), 0755);
    } catch (const std::exception& error) {
        errorText = error.what();
        return false;
    }
    return true;
}
