#include "analysis/Mod_Ref_Kind.h"

#include <array>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Err.h"
#include "runtime/Vb_Num.h"

namespace Mod_Ref {

namespace {

struct Mdl_Knd {
    long Code;
    std::wstring_view Key;
    std::wstring_view Word;
};
constexpr std::array<Mdl_Knd, 13> Mdl_Knd_Tbl{{
    {1, L"C_Module", L"Module"},
    {2, L"C_Class", L"Class"},
    {3, L"C_Form", L"Form"},
    {5, L"C_Form", L"Form"},
    {8, L"C_UserCtl", L"UserControl"},
    {9, L"C_UserDoc", L"UserDocument"},
    {11, L"C_Dsr", L"Designer"},
    {71, L"C_Book", L"WorkBook"},
    {72, L"C_Sheet", L"WorkSheet"},
    {81, L"C_Form", L"Form"},
    {82, L"C_Report", L"Report"},
    {88, L"C_Word", L"Document"},
    {100, L"C_Document", L"Document"},
}};

struct Mem_Knd {
    std::wstring_view Knd;
    std::wstring_view Sub;  // "" when the kind has no sub-kinds
    std::wstring_view Key;
    std::wstring_view Word;
};
constexpr std::array<Mem_Knd, 8> Mem_Knd_Tbl{{
    {L"0", L"", L"C_Event", L"Event"},
    {L"1", L"", L"C_Sub", L"Sub"},
    {L"2", L"", L"C_Func", L"Function"},
    {L"3", L"1", L"C_PGet", L"Property(Get)"},
    {L"3", L"2", L"C_PLet", L"Property(Let)"},
    {L"3", L"3", L"C_PSet", L"Property(Set)"},
    {L"4", L"1", L"C_ApiS", L"Api(Sub)"},
    {L"4", L"2", L"C_ApiF", L"Api(Func)"},
}};
constexpr std::wstring_view Dcl_Key = L"C_Def";

struct Icn_Nam {
    std::wstring_view Key;
    std::wstring_view NmE;
    std::wstring_view NmJ;
};
constexpr std::array<Icn_Nam, 44> Icn_Nam_Tbl{{
    {L"C_Module", L"Module", L"｜標準モジュール"},
    {L"C_Class", L"Class", L"｜クラスモジュール"},
    {L"C_Form", L"Form", L"｜フォームモジュール"},
    {L"C_Dsr", L"Designer", L"｜デザイナ"},
    {L"C_UserCtl", L"UserControl", L"｜ユーザコントロール"},
    {L"C_UserDoc", L"UserDocument", L"｜ユーザドキュメント"},
    {L"C_Book", L"WorkBook", L"｜ワークブック"},
    {L"C_Sheet", L"WorkSheet", L"｜ワークシート"},
    {L"C_Report", L"Report", L"｜レポート"},
    {L"C_Word", L"Document", L"｜ドキュメント"},
    {L"C_Document", L"Document", L"｜ドキュメント"},
    {L"C_Event", L"Event", L"｜イベントプロシージャ"},
    {L"C_EventP", L"Event(Public)", L"｜イベントプロシージャ(Public)"},
    {L"C_Sub", L"Sub", L"｜Subプロシージャ"},
    {L"C_SubP", L"Sub(Public)", L"｜Subプロシージャ(Public)"},
    {L"C_Func", L"Function", L"｜Functionプロシージャ"},
    {L"C_FuncP", L"Function(Public)", L"｜Functionプロシージャ(Public)"},
    {L"C_PGet", L"Get", L"｜プロパティ取得"},
    {L"C_PLet", L"Let", L"｜プロパティ設定"},
    {L"C_PSet", L"Set", L"｜プロパティ参照"},
    {L"C_PGetP", L"Get(Public)", L"｜プロパティ取得(Public)"},
    {L"C_PLetP", L"Let(Public)", L"｜プロパティ設定(Public)"},
    {L"C_PSetP", L"Set(Public)", L"｜プロパティ参照(Public)"},
    {L"C_ApiS", L"Api･Sub", L"｜Api･Sub"},
    {L"C_ApiF", L"Api･Function", L"｜Api･Function"},
    {L"C_ApiSP", L"Api･Sub(Public)", L"｜Api･Sub(Public)"},
    {L"C_ApiFP", L"Api･Function(Public)", L"｜Api･Function(Public)"},
    {L"C_Def", L"Declaretions", L"｜モジュール宣言部"},
    {L"V_ArgVl", L"", L"｜引数"},
    {L"V_Local", L"", L"｜ローカル変数"},
    {L"V_LocalC", L"", L"｜ローカル定数"},
    {L"V_LocalU", L"", L"｜ローカルユーザ定義変数"},
    {L"V_Modul", L"", L"｜モジュール内変数"},
    {L"V_ModulC", L"", L"｜モジュール内定数"},
    {L"V_ModulE", L"", L"｜モジュール内イベント定義変数"},
    {L"V_ModulN", L"", L"｜モジュール内列挙型定義"},
    {L"V_ModulT", L"", L"｜モジュール内構造体定義"},
    {L"V_ModulU", L"", L"｜モジュール内ユーザ定義変数"},
    {L"V_Public", L"", L"｜グローバル変数"},
    {L"V_PublicC", L"", L"｜グローバル定数"},
    {L"V_PublicE", L"", L"｜グローバルイベント定義変数"},
    {L"V_PublicN", L"", L"｜グローバル列挙型定義"},
    {L"V_PublicT", L"", L"｜グローバル構造体定義"},
    {L"V_PublicU", L"", L"｜グローバルユーザ定義変数"},
}};

const Mdl_Knd* Fnd_Mdl_Knd(long code) {
    for (const Mdl_Knd& k : Mdl_Knd_Tbl)
        if (k.Code == code) return &k;
    return nullptr;
}

// The member row of a kind and sub-kind; nullptr for the declarations part.
const Mem_Knd* Fnd_Mem_Knd(std::wstring_view knd, std::wstring_view sub) {
    for (const Mem_Knd& k : Mem_Knd_Tbl)
        if (k.Knd == knd && (k.Sub.empty() || k.Sub == sub)) return &k;
    return nullptr;
}

const Icn_Nam* Fnd_Icn_Nam(std::wstring_view key) {
    for (const Icn_Nam& n : Icn_Nam_Tbl)
        if (n.Key == key) return &n;
    return nullptr;
}

}  // namespace

std::wstring Set_Mdl_Img() try { return Set_Mdl_Img(MRf_MdlKnd); } catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mdl_Img");
}

std::wstring Set_Mem_Img() try { return Set_Mem_Img(MRf_MemKnd, MRf_MemSub, MRf_MemScp); } catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mem_Img");
}

std::wstring Set_Mem_Typ() try { return Set_Mem_Typ(MRf_MemKnd, MRf_MemSub); } catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mem_Typ");
}

std::wstring Set_Mdl_Img(std::wstring_view mdlKnd) try {
    for (const Mdl_Knd& k : Mdl_Knd_Tbl)
        if (std::to_wstring(k.Code) == mdlKnd) return std::wstring(k.Key);
    return L"";
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mdl_Img");
}

std::wstring Set_Mem_Img(std::wstring_view memKnd, std::wstring_view memSub, std::wstring_view memScp) try {
    const Mem_Knd* k = Fnd_Mem_Knd(memKnd, memSub);
    if (k == nullptr) return std::wstring(Dcl_Key);
    return std::wstring(k->Key) + (memScp == L"1" ? L"P" : L"");
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mem_Img");
}

std::wstring Set_Mdl_Typ(std::wstring_view code) try {
    const Mdl_Knd* k = Fnd_Mdl_Knd(vb::CLng(code));
    return k ? std::wstring(k->Word) : L"";
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mdl_Typ");
}

std::wstring Set_Mem_Typ(std::wstring_view memKnd, std::wstring_view memSub) try {
    const Mem_Knd* k = Fnd_Mem_Knd(memKnd, memSub);
    return k ? std::wstring(k->Word) : L"";
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mem_Typ");
}

std::wstring Set_Icn_NmE(std::wstring_view key) try {
    const Icn_Nam* n = Fnd_Icn_Nam(key);
    return n ? std::wstring(n->NmE) : L"";
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Icn_NmE");
}

std::wstring Set_Icn_NmJ(std::wstring_view key) try {
    const Icn_Nam* n = Fnd_Icn_Nam(key);
    return n ? std::wstring(n->NmJ) : L"";
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Icn_NmJ");
}

std::vector<std::wstring_view> Icn_Key_Lst() {
    std::vector<std::wstring_view> keys;
    keys.reserve(Icn_Nam_Tbl.size());
    for (const Icn_Nam& n : Icn_Nam_Tbl) keys.push_back(n.Key);
    return keys;
}

}  // namespace Mod_Ref
