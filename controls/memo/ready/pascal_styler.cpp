/*
 * Builds a complete Pascal preset in the constructor, on top of what the base styler has set up.
 * The constructor sets the file types, comment marks, character styles and block words itself,
 * then calls AddElements for the coloured elements and AddRegions for the folding rules. Both
 * write straight into collections obtained from the base class, so they add to whatever is there
 * and are meant to run once per styler. The settings are plain calls on the styler, so later code
 * can override them one at a time.
 */
#include "controls/memo/ready/pascal_styler.h"

namespace {

// The words are in upper case throughout, whereas the block words and folding regions below are in
// lower case. AddElements walks the whole array, so a new word needs only its entry here and no
// count to update.
const char* const PascalKeywords[] = {"UNIT",
                                      "INTERFACE",
                                      "IMPLEMENTATION",
                                      "USES",
                                      "CONST",
                                      "PROGRAM",
                                      "PRIVATE",
                                      "PUBLIC",
                                      "PUBLISHED",
                                      "PROTECTED",
                                      "PROPERTY",
                                      "FUNCTION",
                                      "FINALISE",
                                      "INITIALISE",
                                      "VAR",
                                      "BEGIN",
                                      "WITH",
                                      "END",
                                      "FOR",
                                      "TO",
                                      "DO",
                                      "NOT",
                                      "IF",
                                      "THEN",
                                      "ELSE",
                                      "TYPE",
                                      "WHILE",
                                      "REPEAT",
                                      "UNTIL",
                                      "BREAK",
                                      "CONTINUE",
                                      "VIRTUAL",
                                      "OVERRIDE",
                                      "DEFAULT",
                                      "CLASS",
                                      "STORED",
                                      "INHERITED",
                                      "PROCEDURE",
                                      "CONSTRUCTOR",
                                      "DESTRUCTOR",
                                      "FINALLY",
                                      "RAISE",
                                      "STRING",
                                      "TRY",
                                      "EXCEPT",
                                      "STDCALL",
                                      "CDECL",
                                      "PASCAL",
                                      "NIL",
                                      "CASE",
                                      "REINTRODUCE",
                                      "PACKED",
                                      "RECORD",
                                      "MESSAGE",
                                      "IN",
                                      "IS",
                                      "SHL",
                                      "SHR",
                                      "MOD",
                                      "DIV",
                                      "XOR",
                                      "OR",
                                      "AND",
                                      "OF",
                                      "SET",
                                      "DOWNTO",
                                      "EXPORTS",
                                      "LIBRARY",
                                      "AS",
                                      "ASM",
                                      "DYNAMIC",
                                      "OBJECT",
                                      "THREADVAR",
                                      "FILE",
                                      "ABSTRACT",
                                      "OVERLOAD",
                                      "ASSEMBLER",
                                      "ABSOLUTE",
                                      "AUTOMATED",
                                      "EXTERNAL",
                                      "REGISTER",
                                      "DISPINTERFACE",
                                      "RESOURCESTRING",
                                      "NEAR",
                                      "FAR",
                                      "LABEL",
                                      "OUT",
                                      "SAFECALL",
                                      "DISPID",
                                      "ARRAY",
                                      "INLINE",
                                      "FORWARD",
                                      "PLATFORM",
                                      "DEPRECATED"};

// Sets what the preset's elements have in common and returns the new element for the details of
// its type. The background is clNone in each case, and the font's name and height stay as the
// collection created them.
TElementStyle* AddElement(TElementStyles& styles, const std::string& info, TStyleType type, TColor color,
                          TFontStyles style)
{
    TElementStyle* element = styles.Add();
    element->SetInfo(info);
    element->SetStyleType(type);
    element->Font()->SetColor(color);
    element->Font()->SetStyle(style);
    element->SetBGColor(clNone);
    return element;
}

} // namespace

TVezPascalMemoStyler::TVezPascalMemoStyler(TComponent* owner) : TVezCustomMemoStyler(owner)
{
    SetDescription("Pascal");
    // The filter is a pair split by a bar: the text shown to the user, then the masks that select
    // files. A new file type has to be added to both halves and to SetExtensions below, which
    // takes the extensions without dot or asterisk.
    SetFilter("Pascal Files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc");
    SetDefaultExtension(".pas");
    SetStylerName("Pascal");
    SetExtensions("pas;dpr;dpk;inc");
    SetLineComment("//");
    SetMultiCommentLeft("{");
    SetMultiCommentRight("}");
    const TCharStyle comments(clNavy, clNone, {fsItalic});
    SetCommentStyle(&comments);
    const TCharStyle numbers(clFuchsia, clNone, {fsBold});
    SetNumberStyle(&numbers);
    // Block words are separated by commas, unlike the semicolons of the extension list. Six
    // opening words share the single closing word "end", as in Pascal, where a nested "try" inside
    // "begin" needs two of them.
    SetBlockStart("begin,try,case,class,record,interface");
    SetBlockEnd("end");
    SetHexIdentifier("$");
    AddElements();
    // The two routines given parameter hints here are the same two offered by completion below;
    // the lists are separate, so a routine meant for both has to be added twice.
    HintParameter()->Parameters()->Add("ShowMessage(const Msg: string);");
    HintParameter()->Parameters()->Add("MessageDlg(const Msg: string; DlgType: TMsgDlgType; Buttons: "
                                       "TMsgDlgButtons; HelpCtx: Longint): Integer);");
    AutoCompletion()->Add("ShowMessage");
    AutoCompletion()->Add("MessageDlg");
    AddRegions();
}

void TVezPascalMemoStyler::AddElements()
{
    TElementStyles& styles = *AllStyles();
    TElementStyle* keywords = AddElement(styles, "Pascal Standard Default", stKeyword, clGreen, {fsBold});
    for (const char* word : PascalKeywords)
        keywords->KeyWords()->Add(word);
    // Each pass makes one element whose start and end are the same character: for the double quote
    // the name becomes "Double Quote" and both ends are set to that quote.
    for (const char32_t quote : {U'\'', U'"'}) {
        TElementStyle* strings =
            AddElement(styles, quote == U'\'' ? "Simple Quote" : "Double Quote", stBracket, clBlue, {});
        strings->SetBracketStart(quote);
        strings->SetBracketEnd(quote);
    }
    // Carriage return and line feed are listed among the symbols, next to the space and the
    // punctuation that separates Pascal words.
    AddElement(styles, "Symbols Delimiters", stSymbol, clRed, {})->SetSymbols(" ,;:.(){}[]=+-*/^%<>#\r\n");
    // Pascal has two forms of block comment. The braces are set in the constructor through the
    // styler's own comment marks; this element covers the (* *) form, in grey instead of navy.
    TElementStyle* comment = AddElement(styles, "Multi line comment", stComment, clGray, {fsItalic});
    comment->SetCommentLeft("(*");
    comment->SetCommentRight("*)");
}

void TVezPascalMemoStyler::AddRegions()
{
    TRegionDefinitions& regions = *RegionDefinitions();
    // The first argument is the word that introduces the region, followed by its start and end
    // markers. "procedure" is entered twice because a Pascal declaration has either a body between
    // "begin" and "end" or, when declared ahead, the word "forward" and no body at all.
    regions.Add("procedure", "begin", "end", rtClosed);
    regions.Add("procedure", "", "forward", rtClosed);
    regions.Add("constructor", "begin", "end", rtClosed);
    regions.Add("destructor", "begin", "end", rtClosed);
    regions.Add("interface", "interface", "", rtOpen);
    regions.Add("unit", "unit", "", rtFile);
    regions.Add("implementation", "implementation", "", rtOpen);
    // In Pascal "case" and "try" each bring an "end" of their own inside a routine that also
    // finishes with "end": begin, try, end, end holds two, and only the second one closes the
    // routine.
    regions.Add("case", "case", "end", rtIgnore);
    regions.Add("try", "try", "end", rtIgnore);
    regions.Add("function", "begin", "end", rtClosed);
    // The directive is its own start marker and begins with the brace that also opens a comment,
    // so it is written out with the brace and dollar sign.
    regions.Add("{$region", "{$region", "{$endregion", rtClosed);
}
