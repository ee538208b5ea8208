// Fuzzing harnesses: one function per reader of outside input. Each takes the bytes of one input,
// runs the reader (and, where there is one, its writer and the reader again) and throws
// qf::Finding when the code breaks a promise; a runtime error the reader may raise for bad input is
// an answer, not a finding. The same functions serve the libFuzzer programs (fuzz/Fuzz_Main.cpp,
// clang build) and the corpus replay test of the ordinary build (tests/fuzz).
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/Fuzz_One.h"
#include "host/Session.h"

namespace qf {

// A broken promise: the harness found a fault.
struct Finding : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws a Finding saying `what` unless `ok`.
void Check(bool ok, const std::string& what);
// The text for a finding's message (wide text as UTF-8, cut to a readable length).
std::string Show(std::wstring_view s);

// Calls step(); a runtime error whose number is one of `allowed` is swallowed (and the error chain
// put back), any other is a finding. Returns the number caught, 0 when none.
long Expect_Err(const std::function<void()>& step, std::initializer_list<long> allowed);

// The process-wide stand-in machine of the harnesses: a temporary system drive (made once, in
// memory where the machine offers it) and the error state cleared. Cheap after the first call.
void Fuzz_Env();
// Native path of the temporary system drive.
const std::string& Fuzz_Drive();
// Every module's state back to its load-time values on the same drive, as a new process has it: what
// an input left (windows, forms, an editor and its bars) is freed, so the next input cannot see it
// and libFuzzer does not take the input's leftovers for a leak to look for.
void Fresh_State();
// Calls Fresh_State when it goes, whether the harness ended or threw.
struct Fresh_After {
    Fresh_After() = default;
    ~Fresh_After() { Fresh_State(); }
    Fresh_After(const Fresh_After&) = delete;
    Fresh_After& operator=(const Fresh_After&) = delete;
};

// An input read a byte at a time, as the choices of a script; past its end, zeros.
struct Byte_Reader {
    std::string_view d;
    size_t at = 0;
    unsigned Next() { return at < d.size() ? static_cast<unsigned char>(d[at++]) : 0u; }
    bool More() const { return at < d.size(); }
};

// The analysis harnesses' session (Fz_Analysis.cpp): Anl_Fresh starts a new one on the same drive, its
// keywords set; Anl_Run runs the analysis, whose every error is a finding (any text is a module);
// Check_Same_Records finds where a re-analysis's records (qa::Anl_Records) differ from a full
// analysis's, the finding's message beginning with `when`.
using Anl_Records_T = std::map<std::wstring, std::wstring>;
void Anl_Fresh();
void Anl_Run();
void Check_Same_Records(const Anl_Records_T& inc, const Anl_Records_T& full, const std::string& when);

// Boxes nobody answers are findings again (the harnesses' default; a played session answers them).
void Boxes_Are_Findings();

// Splits an input into parts at each NUL byte.
std::vector<std::string_view> Split_Nul(std::string_view data, size_t max_parts);
// A word-processing package from an input: the input itself when it starts with "PK", else its parts
// word/document.xml, word/styles.xml, word/settings.xml and word/_rels/document.xml.rels separated by
// NUL bytes, zipped.
std::string Docx_Bytes(std::string_view data);

// A file of a workbook folder.
struct Book_File {
    std::string name;   // UTF-8
    std::string bytes;
};
// The files of examples/Sample (QUILLET_SRC, or found above the working folder or the program).
const std::vector<Book_File>& Sample_Book();

// A session of the host program on a fresh machine: the files as the workbook folder
// C:\Work\Sample, opened, and with `addin` the add-in library installed, registered and connected
// as at the editor's start. Commands run through the host's own interpreter; boxes and modal forms
// take their default button as in a script. The destructor puts every module's state back
// (Fresh_State), the harness defaults with it.
struct Play {
    static constexpr const wchar_t* Folder = L"C:\\Work\\Sample";
    Play(const std::vector<Book_File>& files, bool addin);
    ~Play();
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;
    // Runs one command line; false once the add-in's failure report has been shown.
    bool Run(const std::wstring& line);
    // The text of the add-in's failure report when one was shown, else "".
    std::wstring Failure_Report() const;
    // A finding when the failure report was shown; it names `what` and the script played.
    void Check_Clean(const std::string& what) const;
    // Every control of every command bar as the click command names it: "bar/caption/caption".
    std::vector<std::wstring> Bar_Paths() const;

    // Destroyed last, after the session: what the input left is freed before the next one starts.
    Fresh_After fresh;
    std::ostringstream out;
    host::Session s;
    std::wstring script;  // the lines run, for a finding's message
};
// The text in double quotes for a command line (\" and \\ inside).
std::wstring Quoted(const std::wstring& text);

struct Harness {
    const char* Name;  // also the corpus folder fuzz/corpus/<Name>
    Harness_Fn Fn;
};
// Every harness, for the replay test.
const std::vector<Harness>& Harnesses();

void Fz_RegExp(std::string_view data);
void Fz_SysInf(std::string_view data);
void Fz_Text_Files(std::string_view data);
void Fz_UpdInf(std::string_view data);
void Fz_Rich_Text(std::string_view data);
void Fz_Workbook(std::string_view data);
void Fz_Analysis(std::string_view data);
void Fz_Edits(std::string_view data);
void Fz_Edits_Wide(std::string_view data);
void Fz_Frx(std::string_view data);
void Fz_Docx(std::string_view data);
void Fz_Indent(std::string_view data);
void Fz_Labels(std::string_view data);
void Fz_Code_Page(std::string_view data);
void Fz_Commands(std::string_view data);
void Fz_Module_Edit(std::string_view data);
void Fz_Sql(std::string_view data);
void Fz_Snp_Idx(std::string_view data);
void Fz_Codetools(std::string_view data);
void Fz_Mov_Wrd(std::string_view data);
void Fz_Options(std::string_view data);
void Fz_Snapshot(std::string_view data);
void Fz_Fmt_Doc(std::string_view data);
void Fz_Members(std::string_view data);
void Fz_Rep_Val(std::string_view data);

}  // namespace qf
