// Small services the whole add-in shares: TAB-separated record strings, typed splitting, a growing
// text buffer, keyed look-ups on collections and dictionaries, whole-file text, opening a file in its
// associated application, the analysis report files and the diagnostic trace.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "runtime/Collection.h"
#include "runtime/Dictionary.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Variant.h"

namespace forms {
class Form;
}

namespace Mod_Service {

// ---- Record strings ---------------------------------------------------------------------------

// Splits the record at TAB into fields[0], fields[1] ... as far as both reach; the other elements
// keep their values.
void Srv_Sep_Txt(std::wstring_view record, std::vector<std::wstring>& fields);
// The values' texts joined by TAB ("" for an empty list).
std::wstring Srv_Str_Txt(const std::vector<vb::Variant>& fields);

// A reference to a caller's variable of one of the types Srv_Sep_TSp converts to.
class Sep_Tgt {
public:
    Sep_Tgt(std::wstring& v) : kind_(Str), p_(&v) {}
    Sep_Tgt(bool& v) : kind_(Bool), p_(&v) {}
    Sep_Tgt(uint8_t& v) : kind_(Byte), p_(&v) {}
    Sep_Tgt(short& v) : kind_(Int), p_(&v) {}
    Sep_Tgt(long& v) : kind_(Lng), p_(&v) {}
    Sep_Tgt(float& v) : kind_(Sng), p_(&v) {}
    Sep_Tgt(double& v) : kind_(Dbl), p_(&v) {}
    // Date_T is a double: a date target is named as such.
    static Sep_Tgt Date(vb::Date_T& v) { return Sep_Tgt(Dat, &v); }

    // Stores the field converted to the target's type (13 when it does not convert, 6 on overflow).
    void Assign(std::wstring_view field) const;
    // Stores the empty value of the type: "", False, 0, or the date 2000/01/01.
    void Clear() const;

private:
    enum Kind { Str, Bool, Byte, Int, Lng, Sng, Dbl, Dat };
    Sep_Tgt(Kind k, void* p) : kind_(k), p_(p) {}
    Kind kind_;
    void* p_;
};

// Splits the text at the separator and assigns field i to target i; targets beyond the fields get
// their type's empty value, fields beyond the targets are ignored:
//   Srv_Sep_TSp(L"Module1.Proc", L".", {mdl, prc});
void Srv_Sep_TSp(std::wstring_view text, std::wstring_view sep, std::initializer_list<Sep_Tgt> targets);

// Writes the text into the buffer at the 1-based position and advances the position; the buffer grows
// by `grow` blanks at a time until it is longer than the text's end. A growth step below 1 raises 5.
void Srv_Set_Txt(std::wstring& buffer, std::wstring_view text, long& pos, long grow);

// ---- Look-ups ---------------------------------------------------------------------------------

// True when the path is not empty and names an existing folder.
bool Srv_Chk_Fdr(std::wstring_view path);

// Adds the item under the key when the key is not empty and not yet present; True when it added.
template <class V>
bool Add_Dic_Itm(vb::Dictionary<V>& dic, std::wstring_view key, V item) try {
    if (key.empty() || dic.Exists(key)) return false;
    dic.Add(key, std::move(item));
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Add_Dic_Itm");
}

namespace detail {
template <class T>
bool Is_Empty_Item(const T& item) {
    if constexpr (std::is_same_v<T, std::wstring>) return item.empty();
    else if constexpr (std::is_same_v<T, vb::Variant>) return item.Is_Empty();
    else return false;
}
}  // namespace detail

// Adds under the key when the key is not empty and not yet present, the item or, when the item is
// empty, the key itself; True when it added. MMn_LstErr receives the look-up's error: 0 when the key
// was there, 5 when not.
template <class T>
bool Add_Col_Itm(vb::Collection<T>& col, std::wstring_view key, T item) try {
    if (key.empty()) return false;
    Mod_Main::MMn_LstErr = col.Find(key) ? 0L : long{vb::vbErrInvalidCall};
    if (Mod_Main::MMn_LstErr == 0) return false;
    if constexpr (std::is_constructible_v<T, std::wstring>) {
        if (detail::Is_Empty_Item(item)) item = T(std::wstring(key));
    }
    col.Add(std::move(item), key);
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Add_Col_Itm");
}

// True when the collection (nullptr = nothing) holds the key; then copies the item into *item when
// given. MMn_LstErr receives the look-up's error (untouched for nothing).
template <class T>
bool Chk_Col_Key(const vb::Collection<T>* col, std::wstring_view key, T* item = nullptr) try {
    if (!col) return false;
    const T* hit = col->Find(key);
    Mod_Main::MMn_LstErr = hit ? 0L : long{vb::vbErrInvalidCall};
    if (!hit) return false;
    if (item) *item = *hit;
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Chk_Col_Key");
}

// ---- Values -----------------------------------------------------------------------------------

// Equality as Variant::Equals: texts exactly, numbers by value.
bool Eq(const vb::Variant& value, std::initializer_list<vb::Variant> list);
// 1-based position of the first equal element, 0 when none.
long Ix(const vb::Variant& value, std::initializer_list<vb::Variant> list);
// lower <= value <= upper: numbers (and dates, Empty) by value, anything else as binary text.
bool Rn(const vb::Variant& value, const vb::Variant& lower, const vb::Variant& upper);

// ---- Files ------------------------------------------------------------------------------------

// Whole-file "ANSI" text; line ends pass unchanged. A missing or unreadable file raises its error.
bool Srv_RAl_TFl(std::wstring_view path, std::wstring& text);
bool Srv_WAl_TFl(std::wstring_view path, std::wstring_view text);

// Opens the file in the application associated with its extension.
void Opn_Rel_Fil(std::wstring_view path);

// Report files of the analysis, kept open between calls: kind 0 "実行統計レポート" (written only
// while "measure.txt" was present at start-up), kind 1 "解析エラーレポート". The text "#End" closes
// them all. A kind whose file cannot be created stays off until "#End".
void Srv_Put_Log(std::wstring_view text, long kind);

// Appends a time-stamped line to "<Windows drive root>\Log\Trcfile.TXT" while MMn_TrcFlg is on;
// "~~" in the text starts a new line. Errors are cleared and end the call.
void Srv_Put_Trc(std::wstring_view text);

// ---- Messages -----------------------------------------------------------------------------------

// Shows a message and returns the answer: 1 OK, 2 Cancel, 6 Yes, 7 No. "|" breaks the lines.
// icon: 0 none, 1 critical, 2 question, 3 exclamation, 4 information; buttons: 0 OK, 1 OK/Cancel,
// 3 Yes/No/Cancel, 4 Yes/No; defaultButton (1 to 4) is used by the system box only. Once start-up is
// complete the add-in's own window Frm_MsgBox shows it, centred over the owner (or the editor); before
// that the system message box does. The busy and message flags are raised while the box is up.
long Srv_Dsp_Msg(const std::wstring& text, long icon, long buttons, long defaultButton, forms::Form* owner);

// How a message tells the lines of a file that could not be read: "（<count>行：最初は<first>行目 <why>）".
std::wstring Srv_Bad_Lin_Txt(long count, long first, const std::wstring& why);

// The text the system message box shows for a message: on Windows 6 and later trailing blanks and
// bars are cut and every line is led by two blanks; "|" becomes CR LF.
std::wstring Srv_Msg_Txt(const std::wstring& text);
// The system message box's style for the codes Srv_Dsp_Msg takes.
unsigned long Srv_Msg_Sty(long icon, long buttons, long defaultButton);

void Rst_Svc_Sta();

}  // namespace Mod_Service
