// Block-end completion: after Enter on a line that opens a block, the block's end line is inserted
// below when the block is not closed yet, and the new line is indented one step deeper.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Str.h"

namespace Mod_Hook {

namespace {

struct Blk_Opn {
    const wchar_t* First;
    bool Needs_Then;  // a single-line If ends with something else than "Then" or "_"
    const wchar_t* End;
    const wchar_t* Alt;  // an end word that closes the block as well ("Else"), or nullptr
};
constexpr Blk_Opn Blk_Tbl[] = {
    {L"If", true, L"End If", L"Else"},        {L"Select", false, L"End Select", nullptr},
    {L"For", false, L"Next", nullptr},         {L"Do", false, L"Loop", nullptr},
    {L"With", false, L"End With", nullptr},    {L"#If", true, L"#End If", L"#Else"},
    {L"While", false, L"Wend", nullptr},
};

bool Ends_With(std::wstring_view s, std::wstring_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool Starts_With(const std::wstring& s, std::wstring_view head) {
    return s.compare(0, head.size(), head) == 0;
}
long Indent_Of(std::wstring_view s) {
    return static_cast<long>(s.size() - vb::LTrim(s).size());
}

}  // namespace

bool Add_End_Wrd() {
    std::shared_ptr<vbe::CodeModule> cm;
    long inserted = 0;  // the line holding an end word written by this call, 0 while none
    try {
        using Mod_Ref::MRf_StmTxt;
        Mod_Sub::Get_ACp_Inf();
        auto pane = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveCodePane() : nullptr;
        if (!pane) vb::Raise(vb::vbErrObjectMissing);
        cm = pane->CodeModule();
        const long L = Mod_Sub::ACp_Inf.Sel_SLn;
        if (!vb::Trim(cm->Line(L)).empty() || L < 2) return false;
        std::wstring P(cm->Line(L - 1));
        if (vb::Trim(P).empty() || Ends_With(P, L" _")) return false;
        for (long i = L - 1; i > 1 && Ends_With(cm->Line(i - 1), L" _"); --i) P = cm->Line(i - 1);

        MRf_StmTxt = P;
        Mod_Ref::Sep_Comment();
        const std::wstring code = vb::Trim(MRf_StmTxt);
        if (code.empty()) return false;
        const auto words = vb::Split(code, L" ");
        const std::wstring& first = words.front();
        const std::wstring& last = words.back();
        const Blk_Opn* opn = nullptr;
        for (const auto& o : Blk_Tbl)
            if (first == o.First && (!o.Needs_Then || last == L"Then" || last == L"_")) opn = &o;
        if (!opn) return false;

        const long B = Indent_Of(P);
        const long end = Mod_Sub::ACp_Inf.Mem_SLn + Mod_Sub::ACp_Inf.Mem_Cnt - 1;
        bool open = true;
        for (long ln = L + 1; ln < end && ln <= cm->CountOfLines(); ++ln) {
            const std::wstring_view line = cm->Line(ln);
            const std::wstring trimmed = vb::Trim(line);
            if (trimmed.empty() || trimmed[0] == L'\'') continue;
            const long ind = Indent_Of(line);
            if (ind > B) continue;
            if (ind == B) open = !(Starts_With(trimmed, opn->End) || (opn->Alt && Starts_With(trimmed, opn->Alt)));
            break;
        }
        if (open) {
            cm->InsertLines(L + 1, vb::Space(B) + opn->End);
            inserted = L + 1;
        }
        cm->ReplaceLine(L, vb::Space(B + 4));
        pane->SetSelection(L, B + Mod_SysInf::SysInfA.IdtCn + 1, L, B + Mod_SysInf::SysInfA.IdtCn + 1);
        return true;
    } catch (...) {
        // An end line written before the failure comes out again, so the code is as the user left it.
        if (inserted > 0 && cm) vb::On_Error_Resume([&] { cm->DeleteLines(inserted, 1); });
        Mod_Main::Err_End(L"Mod_Hook -> Add_End_Wrd");
        return true;
    }
}

}  // namespace Mod_Hook
