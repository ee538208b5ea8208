// Property generation: a Property Get and a Property Let or Set for each module-level variable of
// the selected declaration lines, put on the clipboard for the user to paste where it belongs.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Vb_Str.h"

namespace Mod_Hook {

namespace {

const wchar_t* const Prp_Crlf = L"\r\n";

// Position of the last comma of the code part that separates declared names (outside brackets and
// string literals, before a comment); npos when the statement declares one name.
size_t Lst_Cma(const std::wstring& s) {
    size_t last = std::wstring::npos;
    int depth = 0;
    bool lit = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'"') lit = !lit;
        if (lit) continue;
        if (c == L'\'') break;
        if (c == L'(') ++depth;
        else if (c == L')') --depth;
        else if (c == L',' && depth == 0) last = i;
    }
    return last;
}

// Parses the collected declaration; a declaration of several names leaves the last name's fields.
void Prs_Dcl(const std::wstring& stm, const std::wstring& module) {
    using namespace Mod_Ref;
    MRf_StmTxt = stm;
    Chk_Def_Inf(9, module);
    const std::wstring code = vb::Trim(stm);
    const size_t cma = Lst_Cma(code);
    if (MRf_DefNam.empty() || cma == std::wstring::npos) return;
    const std::wstring scope = code.substr(0, code.find(L' '));
    MRf_StmTxt = scope + L" " + vb::Trim(code.substr(cma + 1));
    Chk_Def_Inf(9, module);
}

void Prp_Nam(const std::wstring& var, const std::wstring& cmt, std::wstring& name, std::wstring& desc) {
    name.clear();
    const long lt = vb::InStr(cmt, L"<"), gt = vb::InStr(cmt, L">");
    if (lt > 1) {
        name = vb::Trim(vb::Left(cmt, lt - 1));
        desc = vb::Mid(cmt, lt + 1);
    } else if (gt > 0) {
        name = vb::Trim(vb::Mid(cmt, gt + 1));
        desc = vb::Left(cmt, gt - 1);
    }
    if (!name.empty()) return;
    desc = cmt;
    const size_t us = var.find(L'_');
    name = us != std::wstring::npos ? var.substr(us + 1) : L"p" + var;
}

}  // namespace

void Gen_Pro_Prc() try {
    using namespace Mod_Ref;
    Mod_Sub::Get_ACp_Inf();
    Mod_Sub::Get_Sel_Chr(L"L");
    const auto& acp = Mod_Sub::ACp_Inf;
    const std::wstring module = MRf_MdlNam;
    auto cm = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(module)->CodeModule();
    std::wstring O, stm;
    for (long ln = acp.Sel_SLn; ln >= 1 && ln <= acp.Sel_ELn && ln <= cm->CountOfLines(); ++ln) {
        stm += stm.empty() ? cm->Line(ln) : vb::LTrim(cm->Line(ln));  // one blank where a line went on
        if (stm.size() >= 2 && stm.compare(stm.size() - 2, 2, L" _") == 0) {
            stm.pop_back();
            continue;
        }
        Prs_Dcl(stm, module);
        stm.clear();
        if (MRf_DefNam.empty() || MRf_DefKnd != L"V") continue;
        std::wstring P, D;
        const std::wstring V = MRf_DefNam, T = MRf_DefTyp;
        Prp_Nam(V, MRf_DefCmt, P, D);
        D = (D.empty() ? V : D) + L"を";
        const bool val = vb::InStr(L"Integer Long Byte String Date Boolean Single Double Currency Variant", T) > 0;
        const std::wstring pre = val ? L"" : L"Set ";
        for (const std::wstring& l :
             {L"' " + D + L"通知", L"Public Property Get " + P + L"() As " + T, L"    " + pre + P + L" = " + V,
              std::wstring(L"End Property"), std::wstring(), L"' " + D + L"設定",
              L"Public Property " + (val ? std::wstring(L"Let ") : std::wstring(L"Set ")) + P + L"(NewValue As " + T + L")",
              L"    " + pre + V + L" = NewValue", std::wstring(L"End Property")})
            O += Prp_Crlf + l;
        O += Prp_Crlf;
    }
    if (O.empty()) return;
    Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] {
        win32::Clipboard::Clear();
        win32::Clipboard::SetText(O);
    });
    if (Mod_Main::MMn_LstErr == 0) {
        Mod_Service::Srv_Dsp_Msg(L"選択された変数のプロパティプロシージャをクリップボードに生成しました。    ", 4, 0, 1, nullptr);
    } else {
        // The user would otherwise paste whatever the clipboard held before and never know.
        Mod_Service::Srv_Dsp_Msg(L"クリップボードが使用できないため、プロパティプロシージャを生成できませんでした。|"
                                 L"しばらくしてから再度実行してください。    ",
                                 3, 0, 1, nullptr);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Gen_Pro_Prc");
}

}  // namespace Mod_Hook
