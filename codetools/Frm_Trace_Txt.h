// The window-free part of the trace statements and of the external command: the trace line, its
// recognition, setting and removing trace lines in one procedure of a code module, the statistics
// copy's text, and the external command's stored value and placeholders.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vbe {
class CodeModule;
}

namespace Frm_Trace_Txt {

// The stored statement: cut to 100 characters, trailing blanks removed.
std::wstring Tra_Stm(const std::wstring& typed);
// A trace line: its text, blanks removed at both ends, ends with "%%TraceLine" (any case).
bool Is_Tra_Lin(std::wstring_view text);
// The statement with "%MN" then "%PN" replaced (any case), followed by the marker comment.
std::wstring Tra_Lin(const std::wstring& stm, const std::wstring& module, const std::wstring& member);

// One procedure (first line with the comments above it, line count, declaration line). Mode 1 replaces
// the lowest trace line by `line`, else inserts it after the declaration and its continuation lines; a
// procedure whose declaration ends on its last line is left alone (the line would fall outside it).
// Mode 2 removes every trace line. Returns the number of changes.
long Set_Tra_Prc(vbe::CodeModule& cm, long first, long count, long decl, long mode, const std::wstring& line);

// A member of the project for the statistics copy, in store order.
struct Sta_Mem {
    std::wstring Mdl, Mem, Dsc;
};
// The statistics file's lines as the language's line input reads them: CR LF, CR or LF ends a line,
// and a last line without an end counts when it holds anything (an empty file has no line).
std::vector<std::wstring> Sta_Lines(const std::wstring& text);
// The clipboard text of the statistics copy from the file's lines; nothing when the first line is not
// the header. An empty file gives the rows without a header line. Figures are keyed by module, a dot
// and procedure; the first line of a key counts.
std::optional<std::wstring> Cpy_Sta_Txt(const std::vector<std::wstring>& file, const std::vector<Sta_Mem>& mems);

// ---- External command ----------------------------------------------------------------------------
struct Exp_Cmd {
    std::wstring Fd1, Fd2, Cmd;
};
// Folder 1, folder 2 and the command line from the stored value (TAB-separated, each trimmed);
// anything but three fields gives three empty ones.
Exp_Cmd Spl_Exp_Cmd(const std::wstring& stored);
std::wstring Jon_Exp_Cmd(const Exp_Cmd& c);
// "%1", "%2" and "%F" replaced in one pass over the command as typed, so a value holding a
// placeholder is never filled in again.
std::wstring Fil_Exp_Cmd(const std::wstring& cmd, const std::wstring& fd1, const std::wstring& fd2,
                         const std::wstring& file);
// True when a value put into the command holds a double quote (it would end the user's quotes).
bool Has_Quote(const std::wstring& cmd, const std::wstring& fd1, const std::wstring& fd2, const std::wstring& file);

}  // namespace Frm_Trace_Txt

namespace Frm_Trace_Run {

// One run of the trace statements over the analysis store.
struct Tra_Opt {
    long Mode = 1;         // 1 set or replace, 2 remove
    std::wstring Stm;      // the statement as typed
    long Rng = 0;          // 0 the caret's procedure, 1 the caret's module, 2 every module
    bool Evt = false, Std = false, Prp = false;  // kinds admitted in mode 1
    std::wstring Crt_Mdl, Crt_Mem;               // the caret's module and procedure
    std::function<void(long)> Prg;               // after each module of the store, its position
};
// Walks the modules in store order ("Mod_Trace" never) and their members (the declarations section
// and kinds from "4" up never); each changed module is stamped and queued. Returns the procedures
// changed.
long Set_Trace(const Tra_Opt& o);
// Every member of the store below kind "4" (the declarations section included), in store order, with
// its description: the rows of the statistics copy.
std::vector<Frm_Trace_Txt::Sta_Mem> Sta_Mems();

}  // namespace Frm_Trace_Run
