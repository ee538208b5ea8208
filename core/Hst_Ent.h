// The entries of the add-in library that the host program reaches by name (dlsym): declared here
// once, for the library that defines them and the host that calls them. Each returns 0, or an error
// number with its description in `out`, and lets no exception out: Hst_Ent::Run is their one trap.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Vb_Err.h"

namespace vbe {
class VBE;
}

#define HST_ENT extern "C" __attribute__((visibility("default")))

// Runs the analysis on the editor's active project and writes the records of `module`, or with "*"
// the whole store: every module's records, the reference texts and the marks (records).
HST_ENT long Dmp_Mdl_Rec(const std::shared_ptr<vbe::VBE>& editor, const std::wstring& module,
                         std::wstring& out) noexcept;
// Describes the caret of the editor's current module, one item a line (where).
HST_ENT long Dmp_Acp_Inf(const std::shared_ptr<vbe::VBE>& editor, std::wstring& out) noexcept;
// Re-indents the procedure at the caret and names it (indent).
HST_ENT long Run_Rev_Idt(const std::shared_ptr<vbe::VBE>& editor, std::wstring& out) noexcept;
// Runs a code search of a statement kind over a scope (0 procedure, 1 module, 2 project) from the
// caret, and writes the slot's records and the text of its result view (search).
HST_ENT long Run_Src_Cmd(const std::shared_ptr<vbe::VBE>& editor, long kind, long scope, const std::wstring& words,
                         std::wstring& out) noexcept;
// With an empty name the open tool windows, else one shown window of the add-in printed (tools, tool).
HST_ENT long Dmp_Tol_Frm(const std::wstring& name, std::wstring& out) noexcept;
// The thread timer whose next tick puts the message hook back, while an analysis has taken the hook
// off; 0 while the hook is on or no such tick is pending (a press in the code window waits for it).
HST_ENT long Get_MHk_Tmr(uintptr_t& timer, std::wstring& out) noexcept;

#undef HST_ENT

namespace Hst_Ent {

// Runs one request of the host: the request's own result, or the number of the error it raised
// with its description in `out` (51 and "internal error" for anything that is no runtime error).
template <class F>
long Run(std::wstring& out, F&& request) noexcept {
    try {
        return request();
    } catch (const vb::Vb_Error& e) {
        out = e.Description;
        return e.Number ? e.Number : vb::vbErrInternal;
    } catch (...) {
        out = L"internal error";
        return vb::vbErrInternal;
    }
}

}  // namespace Hst_Ent
