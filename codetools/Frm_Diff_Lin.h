// The line differences of the code comparison window, without the window: one module's snapshot text
// compared with its current code into difference records, and the snapshot folder's names.
//
// A difference record is one String of 12 fields joined by TAB: module, procedure ("%Declare" for the
// declarations part), block number "00000", row number in the block "0000", "~~", line number (new
// line for "ADD"/"UPD", old line for "DEL"), kind, text (the new line, the deleted line, or the
// omission mark), old text ("UPD" only), then the block's longest "UPD" text and longest "DEL" text in
// CP932 bytes and the smallest indentation of its non-blank old texts (9999 when none).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Frm_Diff_Lin {

inline constexpr const wchar_t* Dcl_Prc = L"%Declare";
inline constexpr const wchar_t* Omt_Mrk = L"↓以下表示省略";

// The procedure a line of code opens: "Name", or "Name(Get)" / "(Let)" / "(Set)" for a property; ""
// when the line opens none. A heading starts, after an optional "Public", "Private" or "Friend" and an
// optional "Static", with "Sub", "Function" or "Property Get/Let/Set" and holds a "(" after its name;
// a comment, a "Declare" line or a keyword inside a string opens nothing.
std::wstring Prc_Hdr_Nam(const std::wstring& line);

// The procedure of old lines, by a scan of the old text that only moves forward.
class Old_Scn {
public:
    explicit Old_Scn(const std::wstring& old_txt);
    // The procedure of old line `line` (from 1): the last heading at or above it, "%Declare" before
    // the first.
    std::wstring Prc_Of(long line);

private:
    std::vector<std::wstring> lin_;  // lin_[k] is old line k; lin_[0] is empty
    long pos_ = 0;
    std::wstring prc_ = Dcl_Prc;
};

// One changed line of a pending block.
struct Blk_Elm {
    std::wstring Knd;
    long Lin = 0;
    std::wstring Txt, Old, Prc;
};

// Writes a pending block as records (nothing for an empty block) and counts it in blk_no. With
// ad_max > 0 a block keeps at most ad_max "ADD"/"DEL" lines; the next one becomes the omission mark.
void Set_Dif_Lst(const std::wstring& mdl, const std::vector<Blk_Elm>& blk, long& blk_no, long ad_max,
                 std::vector<std::wstring>& out);

// The records of one module. `rows` is the component's result R(field, row) read row by row: for each
// row from 1, kind, old number, old text, new number, new text. `new_prc` gives the procedure of a new
// line (the current code); deleted lines are attributed by the scan of the old text.
struct Eng_Row {
    std::wstring Knd, Old_No, Old_Txt, New_No, New_Txt;
};
std::vector<std::wstring> Dif_Mdl_Rec(const std::wstring& mdl, const std::wstring& old_txt,
                                      const std::vector<Eng_Row>& rows,
                                      const std::function<std::wstring(long)>& new_prc, long ad_max);

// The folder name a snapshot of project `prj` gets at a stamp "YYMMDD-HHMM": beside the current
// snapshot folder of that project when `base` is one, otherwise inside `base`.
std::wstring New_Fdr_Prp(const std::wstring& base, const std::wstring& prj, const std::wstring& stamp);
// True when the last path component of `path` is a snapshot folder name of project `prj`.
bool Is_Snp_Fdr(const std::wstring& name, const std::wstring& prj);
// True when the trimmed folder field can hold a snapshot: not empty and not ending with "\".
bool Chk_Fdr_Txt(const std::wstring& field);

}  // namespace Frm_Diff_Lin
