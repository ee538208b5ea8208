// The rows of the options dialog's pages.
#include "options/Frm_Option_Tbl.h"

#include "core/Mod_SysInf.h"

namespace Opt_Tbl {

namespace {

// Describes each control of the options dialog as one constant Row: its page, control name,
// settings field, and how the field maps to the control. Small constexpr builders, one per kind of
// control, set the kind and the members that kind needs; the rest keep the defaults of Row. The
// resulting table is handed out through Rows(), and Frm_Option walks it to fill the controls,
// store them back, check number boxes and print a page. Nothing here changes at run time, so the
// lookups hold no state; they derive an image offset, a field size or a printable control name
// from a row.
constexpr Row Chk(int pg, const wchar_t* ctl, int idx, int ofs, const wchar_t* cap, const wchar_t* line = L"",
                  const wchar_t* head = L"") {
    return Row{.Page = pg,
               .Ctl = ctl,
               .Idx = idx,
               .Kind = Knd::Chk,
               .Ofs = ofs,
               .Type = Typ::Byte,
               .Cap = cap,
               .Line = line,
               .Head = head};
}
// A swatch has no caption of its own, so Cap stays empty and only the label beside it names the
// colour. The field is a Long of four bytes that holds the label's BackColor unchanged, so the
// next field can start no earlier than ofs + 4: FLb_FntCl(2) at 0x204 is followed by FLb_FntCl(3)
// at 0x208.
constexpr Row Clr(int pg, const wchar_t* ctl, int idx, int ofs, const wchar_t* line,
                  const wchar_t* head = L"") {
    return Row{.Page = pg,
               .Ctl = ctl,
               .Idx = idx,
               .Kind = Knd::Clr,
               .Ofs = ofs,
               .Type = Typ::Long,
               .Line = line,
               .Head = head};
}
// Swatches sit in one of two label arrays, this one and FLb_FBClr. The index is a place in that
// array and carries no page: FLb_FntCl(20) is on page 10 while FLb_FntCl(19) is on page 8. An
// index may therefore be used once in the whole table, not once per page.
constexpr Row FntCl(int pg, int idx, int ofs, const wchar_t* line, const wchar_t* head = L"") {
    return Clr(pg, L"FLb_FntCl", idx, ofs, line, head);
}
// Index numbers are counted apart from those of FLb_FntCl, so FLb_FBClr(2) and FLb_FntCl(2) are
// two different labels with two different fields.
constexpr Row FBClr(int pg, int idx, int ofs, const wchar_t* line, const wchar_t* head = L"") {
    return Clr(pg, L"FLb_FBClr", idx, ofs, line, head);
}
// The group is addressed by its array name, so Idx stays -1. codes[i] is the value stored for
// button i, and place[i] its position from the left; both are looked up by button index,
// independently of each other. FOp_ScrBr has codes {1, 2, 0, 3}: button 0 stores 1, button 1
// stores 2 and button 2 (表示しない) stores 0. Both arrays hold four entries, so a group may have at
// most four buttons; with fewer, the last entries are not used.
constexpr Row Opt(int pg, const wchar_t* ctl, int ofs, Typ typ, const wchar_t* caps, const wchar_t* line,
                  const wchar_t* head = L"", std::array<int, 4> codes = {0, 1, 2, 3},
                  std::array<int, 4> place = {0, 1, 2, 3}) {
    return Row{.Page = pg,
               .Ctl = ctl,
               .Kind = Knd::Opt,
               .Ofs = ofs,
               .Type = typ,
               .Cap = caps,
               .Line = line,
               .Head = head,
               .Codes = codes,
               .Place = place};
}
// len counts characters, and each takes two bytes in the image. FTx_ModCC starts at 0x3C with 64
// characters, which is 128 bytes, so FTx_MemCC starts at 0xBC, and its 128 bytes end where
// FCk_WrdCD begins at 0x13C. A wrong len would make storing write over the neighbouring fields.
// With inB set, ofs counts from the start of SysInfB, not from the start of the image.
constexpr Row Txt(int pg, const wchar_t* ctl, int ofs, int len, const wchar_t* line, int flg = 0,
                  bool inB = false, const wchar_t* head = L"") {
    return Row{.Page = pg,
               .Ctl = ctl,
               .Kind = Knd::Txt,
               .Ofs = ofs,
               .Type = Typ::Str,
               .Line = line,
               .Head = head,
               .In_B = inB,
               .Len = len,
               .Flg = flg};
}
// The part of a number box that concerns its up-down control and its check. The rows fill it by
// position, so a new member must go at the end, or every Num row has to change with it. rng is
// display text only: the checks compare with the bounds of the up-down control and do not read
// this string. ord must differ from row to row, because the check sorts by it with std::sort,
// which leaves the order of equal keys open.
struct Num_Def {
    const wchar_t* upd;
    long min, max, stp;
    Way way;
    const wchar_t* msg;
    int ord;
    const wchar_t* rng;
};
// The members of d are copied into the flat Row, so users of the table never see a Num_Def. typ
// decides how much of the number is stored: with Typ::Byte one byte, so max has to stay at 255 or
// below for such a field.
constexpr Row Num(int pg, const wchar_t* ctl, int ofs, Typ typ, const wchar_t* line, Num_Def d,
                  const wchar_t* head = L"", const wchar_t* rngLbl = L"") {
    return Row{.Page = pg,
               .Ctl = ctl,
               .Kind = Knd::Num,
               .Ofs = ofs,
               .Type = typ,
               .Line = line,
               .Head = head,
               .Upd = d.upd,
               .Min = d.min,
               .Max = d.max,
               .Stp = d.stp,
               .Fill = d.way,
               .Msg = d.msg,
               .Chk_Ord = d.ord,
               .Rng = d.rng,
               .Rng_Lbl = rngLbl};
}
// Positions are small whole numbers and scale turns them into the unit of the field. FSl_DTime has
// scale 200, so position 3 is stored as 600 and a field of 600 is shown at position 3 again. With
// scale 1 the field is the position itself. ends goes into Rng, the member a number box uses for
// its range label.
constexpr Row Scr(int pg, const wchar_t* ctl, int ofs, Typ typ, int scale, const wchar_t* cap,
                  const wchar_t* ends, const wchar_t* line = L"") {
    return Row{.Page = pg,
               .Ctl = ctl,
               .Kind = Knd::Scr,
               .Ofs = ofs,
               .Type = typ,
               .Cap = cap,
               .Line = line,
               .Rng = ends,
               .Scale = scale};
}
// One row covers two fields, the name at ofs and the size at ofs2. The name has 12 characters, 24
// bytes, so the size follows directly: 0x1B0 + 0x18 = 0x1C8, and after its 4 bytes the next name
// starts at 0x1CC. Filling and storing use ofs2 as it stands, without the shift Img_Ofs adds for
// SysInfB, so both fields must lie in SysInfA.
constexpr Row Fnt(int idx, int ofs, int ofs2, const wchar_t* frame) {
    return Row{.Page = 3,
               .Ctl = L"FLb_Font",
               .Idx = idx,
               .Kind = Knd::Fnt,
               .Ofs = ofs,
               .Type = Typ::Str,
               .Cap = frame,
               .Len = 12,
               .Ofs2 = ofs2};
}

// The heading of rows whose page needs no column titles under it. Rows that need them write the
// same words out, followed by a TAB and the titles, because a literal can't be joined to this
// pointer at compile time.
constexpr const wchar_t* Dsg = L"フォームデザイン";

// The order of rows matters beyond the layout. FLb_FntCl(1) must stay above FTx_SLChr, whose text
// takes its colour from that swatch while the dialog is filled. FCk_WinBC shares offset 0x30 with
// FLb_FntCl(0), which works because storing skips the WinBC kind; two stored rows on one field
// would overwrite each other. The name of a control array does not tell what the box means:
// FCk_Bold(12) holds an underline setting (下線). Fnd_Row searches by name without index, so the
// name of a number box must occur once.
const Row Tbl[] = {
    // ---- 1 全般
    FntCl(1, 0, 0x30, L"ウィンドウの背景色"),
    Row{.Page = 1,
        .Ctl = L"FCk_WinBC",
        .Kind = Knd::WinBC,
        .Ofs = 0x30,
        .Type = Typ::Long,
        .Cap = L"Windows標準",
        .Line = L"ウィンドウの背景色"},
    Chk(1, L"FCk_WinDs", 1, 0xD, L"Zunウィンドウのメニューバーを表示する"),
    Chk(1, L"FCk_WinSz", -1, 0xE, L"起動時にコード・デザイナウィンドウを最大化する"),
    Chk(1, L"FCk_SelWd", -1, 0x19, L"キャレット位置の対象文字列を選択する"),
    Chk(1, L"FCk_BokMk", -1, 0x18, L"キャレット位置にブックマークを設定する"),
    Chk(1, L"FCk_EndWd", -1, 0x24, L"コード入力支援を有効にする"),
    Chk(1, L"FCk_AutVS", -1, 0x2DD, L"ビュー、履歴リストのアイテムをマウス移動で選択する"),
    Chk(1, L"FCk_VDsCm", -1, 0x2DE, L"ビュー、履歴リストにプロシージャコメントを表示する"),
    Chk(1, L"FCk_TlTip", -1, 0x39, L"リストビューアイテムのツールチップテキストを表示する"),
    Chk(1, L"FCk_SelCt", -1, 0x1B, L"コードに関連するコントロールを選択する"),
    Chk(1, L"FCk_DTask", -1, 0x25, L"タスクバーにツールウィンドウを表示する"),
    Chk(1, L"FCk_OpWin", -1, 0x26, L"周辺ウィンドウの表示を自動調整する"),
    Chk(1, L"FCk_WinDs", 0, 0xC, L"複数の機能ウィンドウを同時に表示する"),
    Chk(1, L"FCk_JmpHs", -1, 0x38, L"初回の解析時に前回の変更位置を表示する"),
    Opt(1, L"FOp_DspLN", 0x34, Typ::Long, L"絶対行番号|相対行番号|表示しない", L"",
        L"コードリストの行番号表示種別"),
    // ---- 2 コメント取得基準
    Txt(2, L"FTx_ModCC", 0x3C, 64, L"モジュール", 0, false, L"コメント取得キーワード"),
    Txt(2, L"FTx_MemCC", 0xBC, 64, L"プロシージャ"),
    Chk(2, L"FCk_WrdCD", -1, 0x13C, L"取得キーワードは表示しない"),
    Txt(2, L"FTx_DelCH", 0x13D, 24, L"次の文字は取得判定・表示に含めない"),
    Txt(2, L"FTx_EvtPx", 0x6C0, 10, L"イベントプロシージャ判定用プリフィックス"),
    // ---- 3 フォント指定
    Fnt(0, 0x1B0, 0x1C8, L" プロシージャ、コントロール、変数定義リスト "),
    Fnt(1, 0x1CC, 0x1E4, L" 参照ツリー "),
    Fnt(2, 0x1E8, 0x200, L" コード、検索結果 "),
    // ---- 4 共通の表示色
    FntCl(4, 2, 0x204, L"モジュール名", L"対象　　　　　　　　　表示色　太字　斜体　下線"),
    Chk(4, L"FCk_Bold", 2, 0x264, L"太字", L"モジュール名"),
    Chk(4, L"FCk_Itric", 2, 0x26E, L"斜体", L"モジュール名"),
    Chk(4, L"FCk_Bold", 12, 0x27A, L"下線", L"モジュール名"),
    FntCl(4, 3, 0x208, L"プロシージャ名"),
    Chk(4, L"FCk_Bold", 3, 0x265, L"太字", L"プロシージャ名"),
    Chk(4, L"FCk_Itric", 3, 0x26F, L"斜体", L"プロシージャ名"),
    Chk(4, L"FCk_Bold", 13, 0x27B, L"下線", L"プロシージャ名"),
    FntCl(4, 7, 0x21C, L"キーワード"),
    Chk(4, L"FCk_Bold", 7, 0x266, L"太字", L"キーワード"),
    Chk(4, L"FCk_Itric", 7, 0x270, L"斜体", L"キーワード"),
    FntCl(4, 8, 0x234, L"コメント"),
    Chk(4, L"FCk_Bold", 14, 0x267, L"太字", L"コメント"),
    Chk(4, L"FCk_Itric", 14, 0x271, L"斜体", L"コメント"),
    FntCl(4, 28, 0x25C, L"強調コメント\t①"),
    Chk(4, L"FCk_Bold", 16, 0x284, L"太字", L"強調コメント\t①"),
    Chk(4, L"FCk_Itric", 1, 0x278, L"斜体", L"強調コメント\t①"),
    Chk(4, L"FCk_Bold", 19, 0x27D, L"下線", L"強調コメント\t①"),
    FntCl(4, 29, 0x260, L"　〃\t②"),
    Chk(4, L"FCk_Bold", 17, 0x285, L"太字", L"　〃\t②"),
    Chk(4, L"FCk_Itric", 4, 0x279, L"斜体", L"　〃\t②"),
    Chk(4, L"FCk_Bold", 20, 0x27E, L"下線", L"　〃\t②"),
    FntCl(4, 11, 0x220, L"条件分岐 (If､Select)"),
    Chk(4, L"FCk_Bold", 8, 0x268, L"太字", L"条件分岐 (If､Select)"),
    Chk(4, L"FCk_Itric", 8, 0x272, L"斜体", L"条件分岐 (If､Select)"),
    FntCl(4, 12, 0x224, L"繰返し (For､Do､While)"),
    Chk(4, L"FCk_Bold", 9, 0x269, L"太字", L"繰返し (For､Do､While)"),
    Chk(4, L"FCk_Itric", 9, 0x273, L"斜体", L"繰返し (For､Do､While)"),
    FntCl(4, 13, 0x228, L"修飾 (With)"),
    Chk(4, L"FCk_Bold", 10, 0x26A, L"太字", L"修飾 (With)"),
    Chk(4, L"FCk_Itric", 10, 0x274, L"斜体", L"修飾 (With)"),
    FntCl(4, 14, 0x22C, L"エラー､分岐 (On､GoTo)"),
    Chk(4, L"FCk_Bold", 11, 0x26B, L"太字", L"エラー､分岐 (On､GoTo)"),
    Chk(4, L"FCk_Itric", 11, 0x275, L"斜体", L"エラー､分岐 (On､GoTo)"),
    FntCl(4, 27, 0x230, L"行番号"),
    Chk(4, L"FCk_Bold", 15, 0x26C, L"太字", L"行番号"),
    Chk(4, L"FCk_Itric", 0, 0x276, L"斜体", L"行番号"),
    FntCl(4, 6, 0x238, L"その他の語、文字列"),
    FntCl(4, 22, 0x258, L"その他のリスト項目"),
    FntCl(4, 1, 0x254, L"モジュール境界線"),
    Txt(4, L"FTx_SLChr", 0x289, 1, L"└→文字", Txt_Raw),
    Num(4, L"FTx_SLlen", 0x28C, Typ::Long, L"桁数",
        {L"FUp_SLLen", 0, 200, 10, Way::Txt_Upd, L"分割線文字数", 1, L"0 ～ 100"}),
    // ---- 5 プロジェクト構成
    FBClr(5, 0, 0x30C, L"モジュール一覧", Dsg),
    Chk(5, L"FCk_FMGLn", -1, 0x310, L"", L"モジュール一覧"),
    FBClr(5, 1, 0x324, L"プロシージャ一覧"),
    // ---- 6 プロシージャ参照関係
    Chk(6, L"FCk_DspEP", -1, 0x2A5, L"エラー処理部のプロシージャは表示しない"),
    FntCl(6, 4, 0x20C, L"呼出・参照プロシージャの表示色・強調"),
    Chk(6, L"FCk_RePBd", 1, 0x26D, L"太字", L"呼出・参照プロシージャの表示色・強調"),
    Chk(6, L"FCk_RePBd", 2, 0x277, L"斜体", L"呼出・参照プロシージャの表示色・強調"),
    Chk(6, L"FCk_RePBd", 0, 0x27C, L"下線", L"呼出・参照プロシージャの表示色・強調"),
    FntCl(6, 5, 0x210, L"呼出・参照元プロシージャの背景色"),
    FntCl(6, 26, 0x214, L"呼出・参照先プロシージャの背景色"),
    FntCl(6, 10, 0x218, L"選択プロシージャの背景色"),
    FBClr(6, 6, 0x2A8, L"詳細ビューの背景色"),
    Chk(6, L"FCk_DspCm", 0, 0x2AC, L"詳細ビューにモジュールおよびプロシージャのコメントを表示する"),
    // ---- 7 情報検索
    Chk(7, L"FOp_ScOpt", 0, 0x2C8, L"コードウィンドウで文字列が選択されたとき検索を自動実行する"),
    Chk(7, L"FOp_ScOpt", 1, 0x2C9, L"検索条件が変更されたとき自動で再検索する"),
    Chk(7, L"FOp_ScOpt", 2, 0x2CA, L"検索結果リストをモジュール・プロシージャ名順に表示する"),
    Chk(7, L"FOp_ScOpt", 5, 0x2CD, L"カレントモジュール・プロシージャをリストの先頭に表示する"),
    Chk(7, L"FOp_ScOpt", 7, 0x2CF, L"要素(変数・プロシージャ)の宣言部をリストの先頭に表示する"),
    Chk(7, L"FCk_ParHt", -1, 0x2DF, L"検索文字が半角１桁のときは完全一致で判定する"),
    Opt(7, L"FOp_SrcSN", 0x2E0, Typ::Byte, L"自動設定|直前の範囲", L"変数、プロシージャ、コントロール名",
        L"文字列選択による自動実行時の検索対象範囲"),
    Opt(7, L"FOp_SrcSE", 0x2E1, Typ::Byte, L"プロシージャ|直前の範囲", L"その他(キワード､プロパティ名等)"),
    Opt(7, L"FOp_AScSc", 0x2E2, Typ::Byte, L"プロシージャ|モジュール|プロジェクト|直前の範囲", L"",
        L"文字列以外の情報検索時の検索対象範囲"),
    FntCl(7, 15, 0x2D4, L"対象文字列の表示色・強調"),
    Chk(7, L"FCk_SrcBd", 1, 0x2D1, L"太字", L"対象文字列の表示色・強調"),
    Chk(7, L"FCk_SrcBd", 2, 0x2D2, L"斜体", L"対象文字列の表示色・強調"),
    Chk(7, L"FCk_SrcBd", 0, 0x2D0, L"下線", L"対象文字列の表示色・強調"),
    Num(7, L"FTx_SCMax", 0x2C4, Typ::Long, L"警告メッセージ表示行数",
        {L"FUp_SCMax", 0, 2000, 1, Way::Txt_Upd, L"警告メッセージ表示件数", 2, L""}, L"", L"FLb_WSMax"),
    Num(7, L"FTx_ViwCn0", 0x2DC, Typ::Byte, L"検索結果表示ビュー数",
        {L"FUp_ViwCn0", 3, 30, 1, Way::Txt_Upd, L"検索結果表示ビュー数", 3, L"3 ～ 30"}),
    FBClr(7, 7, 0x2D8, L"検索結果リストの背景色", Dsg),
    Chk(7, L"FCk_DspCm", 1, 0x2E3, L"モジュールおよびプロシージャのコメントを表示する"),
    // ---- 8 制御文表示
    Opt(8, L"FOp_DspSt", 0x394, Typ::Byte, L"制御文|呼出文|コメント文", L"", L"既定の表示対象文"),
    Chk(8, L"FCk_StOpt", 0, 0x36C, L"On ErrorおよびGoTo文を表示対象とする"),
    Chk(8, L"FCk_StOpt", 1, 0x36D, L"ディレクティブ文を表示対象とする"),
    Chk(8, L"FCk_StOpt", 2, 0x36E, L"空白行を表示対象とする"),
    Chk(8, L"FCk_CDOpt", 0, 0x36F, L"表示条件変更時に自動表示"),
    Chk(8, L"FCk_RevDS", -1, 0x38E, L"整形処理の対象に変数・定数の宣言文を含める"),
    Chk(8, L"FCk_SelOt", -1, 0x38F, L"選択対象外コードの表示を規定とする"),
    Chk(8, L"FCk_RCmDs", -1, 0x396, L"先頭の呼出プロシージャコメントのみを表示する"),
    FntCl(8, 16, 0x378, L"選択要素表示色・強調"),
    Chk(8, L"FCk_CtlBd", 1, 0x37D, L"太字", L"選択要素表示色・強調"),
    Chk(8, L"FCk_CtlBd", 2, 0x37E, L"斜体", L"選択要素表示色・強調"),
    Chk(8, L"FCk_CtlBd", 0, 0x37C, L"下線", L"選択要素表示色・強調"),
    FntCl(8, 19, 0x380, L"呼出プロシージャ表示色・強調"),
    Chk(8, L"FCk_RefBd", 1, 0x389, L"太字", L"呼出プロシージャ表示色・強調"),
    Chk(8, L"FCk_RefBd", 2, 0x38A, L"斜体", L"呼出プロシージャ表示色・強調"),
    Chk(8, L"FCk_RefBd", 0, 0x388, L"下線", L"呼出プロシージャ表示色・強調"),
    FntCl(8, 31, 0x384, L"　　〃　　コメント表示色・強調"),
    Chk(8, L"FCk_RefBd", 4, 0x38C, L"太字", L"　　〃　　コメント表示色・強調"),
    Chk(8, L"FCk_RefBd", 3, 0x38B, L"斜体", L"　　〃　　コメント表示色・強調"),
    FntCl(8, 9, 0x23C, L"インデント線色"),
    Num(8, L"FTx_IdtCn", 0x374, Typ::Byte, L"インデント間隔",
        {L"FUp_IdtCn", 2, 8, 2, Way::Txt, L"インデント数", 4, L"2 ～ 8"}),
    Num(8, L"FTx_ViwCn1", 0x38D, Typ::Byte, L"制御文表示ビュー数",
        {L"FUp_ViwCn1", 3, 30, 1, Way::Txt_Upd, L"制御文表示ビュー数", 5, L"3 ～ 30"}),
    FBClr(8, 8, 0x390, L"制御文リストの背景色", Dsg),
    // ---- 9 変更・選択プロシージャ履歴
    Num(9, L"FTx_AutSL1", 0x2D, Typ::Byte, L"リスト選択の開始文字(バイト)数",
        {L"FUp_AutSL1", 1, 8, 1, Way::Upd, L"変更リスト選択開始文字数", 7, L"1～8"}),
    Chk(9, L"FOp_DspHs", 0, 0x581, L"変更履歴登録メッセージを表示する"),
    FBClr(9, 11, 0x578, L"プロシージャ一覧",
          L"フォームデザイン\t"
          L"対象　　　　　　　　　背景色　グリッド"),
    Chk(9, L"FCk_HGLin", -1, 0x580, L"", L"プロシージャ一覧"),
    FBClr(9, 15, 0x57C, L"　〃　（選択時）"),
    // ---- 10 コントロール情報
    FntCl(10, 20, 0x240, L"コントロール名の表示色"),
    Chk(10, L"FCk_Bold", 0, 0x27F, L"太字", L"コントロール名の表示色"),
    FBClr(10, 4, 0x538, L"コントロール一覧",
          L"フォームデザイン\t"
          L"対象　　　　　　　　　背景色　グリッド"),
    Chk(10, L"FCk_MGLin", -1, 0x53C, L"", L"コントロール一覧"),
    FBClr(10, 5, 0x54C, L"イベント情報リスト"),
    // ---- 11 変数・定数定義情報
    Num(11, L"FTx_AutSL0", 0x2C, Typ::Byte, L"リスト選択の開始文字(バイト)数",
        {L"FUp_AutSL0", 1, 8, 1, Way::Upd, L"変数リスト選択開始文字数", 6, L"1～8"}),
    FntCl(11, 21, 0x244, L"カレントプロシージャ内の変数・定数",
          L"変数・定数の有効範囲別の表示色\t"
          L"対象　　　　　　　　　文字色　太字"),
    Chk(11, L"FCk_Bold", 1, 0x280, L"太字", L"カレントプロシージャ内の変数・定数"),
    FntCl(11, 23, 0x248, L"カレントモジュール内の変数・定数"),
    Chk(11, L"FCk_Bold", 4, 0x281, L"太字", L"カレントモジュール内の変数・定数"),
    FntCl(11, 24, 0x24C, L"他モジュールのグローバル変数・定数"),
    Chk(11, L"FCk_Bold", 5, 0x282, L"太字", L"他モジュールのグローバル変数・定数"),
    FntCl(11, 25, 0x250, L"引数"),
    Chk(11, L"FCk_Bold", 6, 0x283, L"太字", L"引数"),
    FBClr(11, 12, 0x3EC, L"変数・定数情報一覧",
          L"フォームデザイン\t"
          L"対象　　　　　　　　　背景色　グリッド"),
    Chk(11, L"FCk_VGLin", -1, 0x3F4, L"", L"変数・定数情報一覧"),
    FBClr(11, 14, 0x3F0, L"　〃　（選択時）"),
    FBClr(11, 13, 0x3FC, L"詳細情報リスト"),
    // ---- 12 コード差分表示
    Num(12, L"FTx_DspAD", 0x418, Typ::Long, L"連続する追加、削除行の最大表示行数",
        {L"FUp_DspAD", 0, 100, 10, Way::Upd, L"追加、削除行最大表示行数", 12, L"0 ～ 100"}),
    Num(12, L"FTx_DfMax", 0x410, Typ::Long, L"警告メッセージ表示行数",
        {L"FUp_DfMax", 100, 2000, 100, Way::Upd, L"警告メッセージ表示件数", 8, L"100 ～ 2000"}),
    FntCl(12, 18, 0x428, L"差異識別子の表示色・強調"),
    Chk(12, L"FCk_SMkBd", 0, 0x424, L"太字", L"差異識別子の表示色・強調"),
    Chk(12, L"FCk_SMkBd", 1, 0x425, L"斜体", L"差異識別子の表示色・強調"),
    Chk(12, L"FCk_SMkBd", 2, 0x426, L"下線", L"差異識別子の表示色・強調"),
    FntCl(12, 17, 0x420, L"変更コード区分線の色・強調"),
    Chk(12, L"FCk_SLnBd", 0, 0x41C, L"太字", L"変更コード区分線の色・強調"),
    Chk(12, L"FCk_SLnBd", 1, 0x41D, L"斜体", L"変更コード区分線の色・強調"),
    Chk(12, L"FCk_SLnBd", 2, 0x41E, L"下線", L"変更コード区分線の色・強調"),
    Chk(12, L"FCk_CodIt", 0, 0x432, L"斜体", L"変更コードの強調"),
    Chk(12, L"FCk_CodUl", 0, 0x43A, L"下線", L"変更コードの強調"),
    Chk(12, L"FCk_CodEl", 0, 0x436, L"取消線", L"変更コードの強調"),
    Chk(12, L"FCk_CodIt", 1, 0x433, L"斜体", L"変更前コードの強調"),
    Chk(12, L"FCk_CodUl", 1, 0x43B, L"下線", L"変更前コードの強調"),
    Chk(12, L"FCk_CodEl", 1, 0x437, L"取消線", L"変更前コードの強調"),
    Chk(12, L"FCk_CodIt", 2, 0x434, L"斜体", L"追加コードの強調"),
    Chk(12, L"FCk_CodUl", 2, 0x43C, L"下線", L"追加コードの強調"),
    Chk(12, L"FCk_CodEl", 2, 0x438, L"取消線", L"追加コードの強調"),
    Chk(12, L"FCk_CodIt", 3, 0x435, L"斜体", L"削除コードの強調"),
    Chk(12, L"FCk_CodUl", 3, 0x43D, L"下線", L"削除コードの強調"),
    Chk(12, L"FCk_CodEl", 3, 0x439, L"取消線", L"削除コードの強調"),
    FBClr(12, 16, 0x42C, L"コード差異リストの背景色", Dsg),
    Chk(12, L"FCk_DspCm", 2, 0x430, L"モジュールおよびプロシージャのコメントを表示する"),
    Chk(12, L"FCk_DspDT", -1, 0x431, L"プロシージャの最終変更日時を表示する"),
    Num(12, L"FTx_DfOpt0", 0x414, Typ::Byte, L"一致判定行数",
        {L"FUp_DfOpt0", 1, 10, 1, Way::Upd, L"一致判定行数", 9, L"1～10"}, L"解析精度調整オプション"),
    Num(12, L"FTx_DfOpt1", 0x415, Typ::Byte, L"一致判定文字数",
        {L"FUp_DfOpt1", 0, 10, 1, Way::Upd, L"一致判定文字数", 10, L"1～20"}),
    Num(12, L"FTx_DfOpt2", 0x416, Typ::Byte, L"一致行解析数",
        {L"FUp_DfOpt2", 1, 10, 1, Way::Upd, L"一致行解析数", 11, L"1～5"}),
    // ---- 13 定型文挿入
    FBClr(13, 2, 0x350, L"定型文一覧",
          L"フォームデザイン\t"
          L"対象　　　　　　　　　背景色　グリッド"),
    Chk(13, L"FCk_TGLin", -1, 0x354, L"", L"定型文一覧"),
    FBClr(13, 9, 0x358, L"定型文リスト"),
    Txt(13, L"FTx_StaFL", 0x510, 256, L"定型文管理フォルダ", Txt_Sta, true),
    // ---- 14 エクスポート・インポート
    FBClr(14, 3, 0x3BC, L"エクスポート情報リスト",
          L"フォームデザイン\t"
          L"対象　　　　　　　　　背景色　グリッド"),
    Chk(14, L"FCk_IGLin", -1, 0x3C0, L"", L"エクスポート情報リスト"),
    FBClr(14, 10, 0x3C4, L"対象コードリスト"),
    // ---- 15 クリップボード設定
    Opt(15, L"FOp_SepCh", 0x3B, Typ::Byte, L"タブ|カンマ", L"区切り文字", L"リスト部"),
    // リッチテキスト (button 1) stands left of テキスト (button 0).
    Opt(15, L"FOp_CCpSc", 0x287, Typ::Byte, L"テキスト|リッチテキスト", L"コピー形式",
        L"項目区切りテキスト形式でコピーされます。\tツリー、テキスト部", {0, 1, 2, 3}, {1, 0, 2, 3}),
    Chk(15, L"FCk_CClMs", -1, 0x288, L"コピー後にメッセージを表示する"),
    Txt(15, L"FTx_OffPt", 0x910, 256, L"Excel､Wordインストールフォルダ", Txt_Nul, true),
    // ---- 16 マウス操作
    Chk(16, L"FCk_WScrl", -1, 0x10, L"マウスホイール操作にあわせコードウィンドウをスクロールする"),
    Scr(16, L"FSl_WMove", 0x12, Typ::Byte, 1, L"(移動量)", L"小|大"),
    Chk(16, L"FCk_DspGd", -1, 0x13, L"マウスカーソル位置の単語の関連ガイドを表示する"),
    Scr(16, L"FSl_DTime", 0x14, Typ::Long, 200, L"(表示間隔)", L"短|長"),
    Scr(16, L"FSl_FTime", 0x20, Typ::Long, 1, L"マウスカーソル移動によるフォーカス移行のタイミング", L"短|長",
        L"(移行間隔)"),
    Opt(16, L"FOp_ScrBr", 0x11, Typ::Byte, L"左端に表示|右端に表示|表示しない", L"",
        L"コードスクロールバー表示位置", {1, 2, 0, 3}),
};

// Page k stands at index k - 1, and the number in each text has to match that place. The array is
// sized by Pag_Cnt: an extra caption does not compile, but a missing one leaves a null pointer at
// the end, so the constant and this list must be changed together.
constexpr const wchar_t* Pag_Caps[Pag_Cnt] = {
    L" 全般/1 ",
    L" コメント取得基準/2 ",
    L" フォント指定/3 ",
    L" 共通の表示色/4 ",
    L" プロジェクト構成/5 ",
    L" プロシージャ参照関係/6 ",
    L" 情報検索/7 ",
    L" 制御文表示/8 ",
    L" 変更・選択プロシージャ履歴/9 ",
    L" コントロール情報/10 ",
    L" 変数・定数定義情報/11 ",
    L" コード差分表示/12 ",
    L" 定型文挿入/13 ",
    L" エクスポート・インポート/14 ",
    L" クリップボード設定/15 ",
    L" マウス操作/16 ",
};

}  // namespace

// The span points into a static array, so it and pointers to its rows stay valid as long as the
// program runs. Chk_Fnc_Opt relies on this when it collects and sorts row pointers instead of
// copies.
std::span<const Row> Rows() {
    return Tbl;
}

// Pages count from 1 here, as in Row::Page, while the array counts from 0. page must lie between 1
// and Pag_Cnt, since the index is used unchecked.
const wchar_t* Pag_Cap(int page) {
    return Pag_Caps[page - 1];
}

// Both records lie in one image, SysInfA first. FTx_StaFL has Ofs 0x510 (1296) in SysInfB, so with
// that record at 4096 its bytes start at 5392. Reading r.Ofs directly would hit a field of SysInfA
// instead. Ofs2 of a font row is not covered here.
int Img_Ofs(const Row& r) {
    return r.Ofs + (r.In_B ? static_cast<int>(Mod_SysInf::SysInfB_Ofs) : 0);
}

// The size follows from the field type alone; the kind of control plays no part.
int Fld_Len(const Row& r) {
    switch (r.Type) {
        case Typ::Byte:
            return 1;
        case Typ::Long:
        case Typ::Single:
            return 4;
        case Typ::Str:
            // Two bytes for each character: a font name with Len 12 takes 24 bytes. The size that
            // belongs to the font is a field of its own and not counted.
            return 2 * r.Len;
    }
    // Reached only by a value outside the four types; each of them returns inside the switch.
    return 0;
}

std::wstring Ctl_Nam(const Row& r) {
    // The test is for a negative index, because 0 is a real array member: FCk_WinDs with Idx 0
    // gives "FCk_WinDs(0)", while FCk_SelWd with -1 gives the bare name.
    return r.Idx < 0 ? std::wstring(r.Ctl) : std::wstring(r.Ctl) + L"(" + std::to_wstring(r.Idx) + L")";
}

}  // namespace Opt_Tbl
