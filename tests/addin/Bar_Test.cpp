// The add-in's command bars as the start-up builds them: the Tools entry, the "Code Window" entries
// and sub-menu, the four own bars, the least tool-window size, a second connection and the removal.
#include "core/Mod_Main_Sta.h"
#include "tests/addin/Mnu_Fixture.h"

namespace {

using namespace Mod_Main;

// One control as the test expects it: caption, type (1 button, 10 pop-up), tag, shown, group start.
struct Row {
    std::wstring cap;
    long type;
    std::wstring tag;
    bool shown;
    bool group;
};

std::string Txt(const Row& r) {
    // Expected and real controls both pass through this function, so a failed comparison prints
    // readable lines such as "検索...(&1) | 1 | tag 124 | shown | group".
    return vb::To_Utf8(r.cap) + " | " + std::to_string(r.type) + " | tag " + vb::To_Utf8(r.tag) +
           (r.shown ? " | shown" : " | hidden") + (r.group ? " | group" : "");
}

// The controls first to last (0: to the end) of a bar, each as the line Txt gives.
std::vector<std::string> Rows(const vbe::CommandBar& bar, long first = 1, long last = 0) {
    std::vector<std::string> out;
    auto ctls = bar.Controls();
    // The default of 0 means the whole bar. On bars shared with the editor the tests pass a range,
    // because the editor's own controls need not meet the two checks below.
    if (last == 0) last = ctls->Count();
    for (long i = first; i <= last; ++i) {
        auto c = ctls->Item(i);
        out.push_back(Txt({c->Caption(), c->Type(), c->Tag(), c->Visible(), c->BeginGroup()}));
        // Checked here so that each control read by any test is covered; the host discards
        // temporary controls when it closes, so none may be permanent.
        EXPECT_TRUE(c->Temporary()) << vb::To_Utf8(c->Caption()) << " is temporary";
        // The comparison works both ways: a tagged control must have a pasted face, and one
        // without a tag, such as a sub-menu, must have none.
        EXPECT_EQ(c->Has_Pasted_Face(), !c->Tag().empty()) << vb::To_Utf8(c->Caption()) << " has a face when tagged";
    }
    return out;
}

// Turns an expected table into the same lines, so that the two lists can be compared in order with
// one EXPECT_EQ.
std::vector<std::string> Rows(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Row& r : rows) out.push_back(Txt(r));
    return out;
}

// The nine entries that must stand in front of the editor's own in the code window's menu. The
// last is a pop-up without a tag, and its contents are kEtcMnu.
const std::vector<Row> kCodWin = {
    {L"スニペットアシスタント ∞ ...", 1, L"801", true, false},
    {L"ＳＱＬアシスタント ∞ ...", 1, L"802", true, false},
    {L"検索...(&1)", 1, L"124", true, true},
    {L"参照文...(&2)", 1, L"136", true, false},
    {L"コード制御構造...(&3)", 1, L"125", true, false},
    {L"参照関係...(&4)", 1, L"123", true, false},
    {L"変更履歴...(&5)", 1, L"151", true, false},
    {L"変更履歴登録...(&6)", 1, L"188", true, false},
    {L"その他の機能...(&7)", 10, L"", true, false},
};

const std::vector<Row> kEtcMnu = {
    {L"プロジェクト構成情報...(&1)", 1, L"122", true, false},
    {L"コントロール情報...(&2)", 1, L"128", true, false},
    {L"変数・定数定義情報...(&3)", 1, L"130", true, false},
    {L"コード差分...(&4)", 1, L"138", true, false},
    {L"ドキュメント生成...(&5)", 1, L"129", true, true},
    {L"コード整形(&N)", 1, L"278", true, true},
    {L"As句の整列(&A)", 1, L"132", true, false},
    {L"行内コメントの整列(&M)", 1, L"131", true, false},
    {L"代入文の反転 (&R)", 1, L"133", true, false},
    {L"コードウィンドウ分割・解除(&Y)", 1, L"177", true, true},
    {L"IDE内ウィンドウの表示切替(&P)", 1, L"142", true, false},
    {L"コード・オブジェクトの表示切替(&B)", 1, L"150", true, false},
    {L"オプション設定...(&O)", 1, L"146", true, true},
    {L"ヘルプの表示...(&H)", 1, L"777", true, true},
};

// Tags may repeat between bars and within one: 146 and 777 are also in kEtcMnu under the same
// captions, so a tag does not identify a single control.
const std::vector<Row> kSupMnu = {
    {L"オプション設定...(&O)", 1, L"146", true, false},
    {L"更新情報の初期化(&D)", 1, L"147", true, true},
    {L"障害レポート表示(&E)", 1, L"888", true, true},
    {L"ヘルプの表示...(&H)", 1, L"777", true, true},
};

// The toolbar without "無効コード管理..." (which only "debug.txt" brings, after "定型文挿入...").
const std::vector<Row> kTolBar = {
    {L"変更履歴登録", 1, L"188", true, false},
    {L"プロシージャ変更履歴...", 1, L"151", true, true},
    {L"プロジェクト構成情報...", 1, L"122", true, false},
    {L"プロシージャ参照関係...", 1, L"123", true, false},
    {L"検索...", 1, L"124", true, false},
    {L"コード制御構造...", 1, L"125", true, false},
    {L"変数・定数定義情報...", 1, L"130", true, false},
    {L"コード差分...", 1, L"138", true, false},
    {L"コントロール情報...", 1, L"128", false, false},
    {L"ドキュメント生成...", 1, L"129", true, true},
    {L"定型文挿入...", 1, L"126", true, true},
    {L"プロシージャ定義行に移動", 1, L"153", true, true},
    {L"最終変更行に移動", 1, L"154", true, false},
    {L"プロシージャ最終行に移動", 1, L"155", true, false},
    {L"行ジャンプ...", 1, L"283", true, false},
    {L"コード整形", 1, L"278", true, true},
    {L"As句の整列", 1, L"132", true, false},
    {L"行内コメントの整列", 1, L"131", true, false},
    {L"代入文の反転", 1, L"133", true, false},
    {L"IDE内ウィンドウの表示切替", 1, L"142", true, true},
    {L"コードウィンドウ分割・解除", 1, L"177", true, false},
    {L"すべてのコード・デザイナウィンドウを閉じる", 1, L"144", true, false},
    {L"コード・オブジェクトの表示切替", 1, L"150", true, false},
    {L"トレース用命令文の設定・解除...", 1, L"135", true, true},
    {L"エラー処理用行ラベルの解除...", 1, L"137", true, false},
    {L"エラー処理用行ラベルの設定...", 1, L"134", true, false},
    {L"プロジェクト情報取得", 1, L"377", true, true},
    {L"オプション設定", 1, L"146", true, false},
    {L"ヘルプの表示", 1, L"777", true, false},
};

// Unlike the toolbar, this pop-up lists "無効コード管理..." with or without the debug flag. The three
// entries that act on all windows have no tag, so Rows expects no face on them.
const std::vector<Row> kSelMnu = {
    {L"プロシージャ変更履歴...(&0)", 1, L"151", true, false},
    {L"プロジェクト構成情報...(&1)", 1, L"122", true, false},
    {L"プロシージャ参照関係...(&2)", 1, L"123", true, false},
    {L"検索...(&3)", 1, L"124", true, false},
    {L"コード制御構造...(&4)", 1, L"125", true, false},
    {L"コントロール情報...(&5)", 1, L"128", false, false},
    {L"変数・定数定義情報...(&6)", 1, L"130", true, false},
    {L"コード差分...(&7)", 1, L"138", true, false},
    {L"ドキュメント生成...(&8)", 1, L"129", true, false},
    {L"定型文挿入...(&9)", 1, L"126", true, false},
    {L"無効コード管理...(&A)", 1, L"127", true, false},
    {L"すべて最小化する(&N)", 1, L"", true, true},
    {L"すべて元のサイズに戻す(&R)", 1, L"", true, false},
    {L"すべて閉じる(&C)", 1, L"", true, false},
    {L"複数ウィンドウ同時表示を無効にする(&M)", 1, L"146", true, true},
    {L"ウィンドウサイズ自動調整を有効にする(&S)", 1, L"146", true, false},
};

const std::vector<Row> kHlpMnu = {
    {L"このウィンドウのトピック...(&T)", 1, L"776", true, false},
    {L"目次...(&C)", 1, L"777", true, true},
    {L"キーワード...(&I)", 1, L"778", true, false},
};

// Adds nothing to the fixture; it gives the tests below their own suite name.
class Bar_Test : public qm::Mnu_Fixture {};

TEST_F(Bar_Test, Start_Up_Builds_Every_Bar_And_Entry_With_Its_Caption_Tag_And_Group) {
    // The editor's state is taken before the building, so the later checks measure what was added
    // and do not depend on how many controls the editor starts with.
    const long code_count = Bars()->Item(L"Code Window")->Controls()->Count();
    const std::wstring first_own = Bars()->Item(L"Code Window")->Controls()->Item(1)->Caption();
    con.Add_Menu();
    // The streamed part runs only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(Boxes().empty()) << "no message: " << vb::To_Utf8(Boxes().front());

    auto tools = Bars()->Item(L"ﾒﾆｭｰ ﾊﾞｰ")->Controls()->Item(L"ﾂｰﾙ(&T)")->CommandBar();
    // Only the first control is read: the add-in's entry must come before the editor's own Tools
    // items, which follow from position 2.
    EXPECT_EQ(Rows(*tools, 1, 1), Rows({{L"Zun/Excel サポートメニュー(&F)", 1, L"100", true, false}}));
    EXPECT_TRUE(tools->Controls()->Item(2)->BeginGroup()) << "the editor's first Tools item starts a group";

    auto code = Bars()->Item(L"Code Window");
    EXPECT_EQ(MMn_CBrCod, code);
    EXPECT_EQ(Rows(*code, 1, 9), Rows(kCodWin));
    // Nine more controls, with the former first one now at position 10, show that the entries were
    // put in front and that none of the editor's own was lost.
    EXPECT_EQ(code->Controls()->Count(), code_count + 9);
    EXPECT_EQ(code->Controls()->Item(10)->Caption(), first_own);
    EXPECT_TRUE(code->Controls()->Item(10)->BeginGroup()) << "the editor's first own item starts a group";
    EXPECT_EQ(Rows(*code->Controls()->Item(L"その他の機能...(&7)")->CommandBar()), Rows(kEtcMnu));

    // Pairs a bar's name with the shared variable that must hold it, so the loop checks both that
    // the bar exists and that the variable refers to that same bar.
    struct Case {
        const char* name;
        std::wstring bar;
        const std::shared_ptr<vbe::CommandBar>& field;
        vbe::MsoBarPosition pos;
        const std::vector<Row>& rows;
    };
    const Case cases[] = {
        {"support pop-up", L"Zun/Excelサポート", MMn_CBrSup, vbe::msoBarPopup, kSupMnu},
        {"toolbar", L"Zun/Excel", MMn_CBrTol, vbe::msoBarTop, kTolBar},
        {"window pop-up", L"Zun Select", MMn_CBrSel, vbe::msoBarPopup, kSelMnu},
        {"help pop-up", L"Zun Help", MMn_CBrHlp, vbe::msoBarPopup, kHlpMnu},
    };
    for (const Case& c : cases) {
        // Names the case in any failure of this pass, since the checks below are the same for all
        // four bars.
        SCOPED_TRACE(c.name);
        auto bar = Bars()->Find(c.bar);
        // An assertion, not an expectation, because the next lines dereference bar.
        ASSERT_TRUE(bar);
        EXPECT_EQ(c.field, bar);
        EXPECT_EQ(bar->Position(), c.pos);
        EXPECT_EQ(Rows(*bar), Rows(c.rows));
    }
    EXPECT_FALSE(MMn_CBrTol->Visible()) << "the design-mode check shows the toolbar, not the building";
}

TEST_F(Bar_Test, Debug_Marker_Puts_The_Disabled_Code_Button_After_The_Templates) {
    // The flag has to be set before Add_Menu, because the extra button is decided while the bar is
    // being built.
    MMn_DbgFlg = true;
    con.Add_Menu();
    auto tol = MMn_CBrTol->Controls();
    // The count is asserted first, so that positions 11 to 13 exist. The new button takes position
    // 12 and moves the former twelfth row to 13.
    ASSERT_EQ(tol->Count(), static_cast<long>(kTolBar.size()) + 1);
    EXPECT_EQ(tol->Item(11)->Caption(), L"定型文挿入...");
    EXPECT_EQ(Rows(*MMn_CBrTol, 12, 12), Rows({{L"無効コード管理...", 1, L"127", true, false}}));
    EXPECT_EQ(tol->Item(13)->Caption(), L"プロシージャ定義行に移動");
    EXPECT_EQ(Rows(*MMn_CBrSel), Rows(kSelMnu)) << "the window pop-up keeps all 16 entries either way";
}

TEST_F(Bar_Test, Least_Tool_Window_Size_Is_A_Bare_Title_Bar_High_And_260_Pixels_Wide) {
    con.Add_Menu();
    auto& bmp = forms::Instance<Frm_BitMap>();
    // Rules out a height of zero, which the comparison with the form below could not notice if
    // both sides were zero.
    EXPECT_GT(MMn_MinFrmH, 10 * MMn_TPPY) << "a title bar is higher than 10 pixels";
    EXPECT_FLOAT_EQ(MMn_MinFrmH, bmp.Min_Height());
    // The factor converts pixels to the unit of the form sizes: at 15 units a pixel the least
    // width would be 3900.
    EXPECT_FLOAT_EQ(MMn_MinFrmW, 260 * MMn_TPPX);
}

TEST_F(Bar_Test, Clipboard_Text_Survives_The_Building) {
    // Button faces are pasted through the clipboard, so the building has to give back the text
    // that was there before.
    win32::Clipboard::SetText(L"kept text");
    con.Add_Menu();
    EXPECT_EQ(win32::sim::Clipboard_Text(), L"kept text");
}

// What a connection leaves, by bar: the number of controls with each of the add-in's captions.
long Count_Cap(const vbe::CommandBar& bar, const std::wstring& cap) {
    // The comparison adds 1 or 0 for each control. Counting them all reveals a duplicate, which a
    // lookup by caption could hide by returning one match.
    long n = 0;
    for (const auto& c : bar.Controls()->All()) n += c->Caption() == cap;
    return n;
}
// Goes through all bars for the same reason: a second bar of the same name would go unnoticed in a
// lookup by name.
long Count_Bar(const vbe::CommandBars& bars, const std::wstring& name) {
    long n = 0;
    for (const auto& b : bars) n += b->Name() == name;
    return n;
}

TEST_F(Bar_Test, Second_Connection_Without_Clean_Up_Leaves_One_Set_Of_Everything) {
    con.Add_Menu();
    Connect again;  // the editor stayed open; the first instance never removed its bars
    again.Add_Menu();
    EXPECT_TRUE(Boxes().empty());
    auto tools = Bars()->Item(L"ﾒﾆｭｰ ﾊﾞｰ")->Controls()->Item(L"ﾂｰﾙ(&T)")->CommandBar();
    EXPECT_EQ(Count_Cap(*tools, L"Zun/Excel サポートメニュー(&F)"), 1);
    auto code = Bars()->Item(L"Code Window");
    EXPECT_EQ(Rows(*code, 1, 9), Rows(kCodWin));
    // The check above sees only the first nine positions; counting over the whole menu also
    // catches an old set left further down.
    for (const Row& r : kCodWin) EXPECT_EQ(Count_Cap(*code, r.cap), 1) << vb::To_Utf8(r.cap);
    for (const wchar_t* name :
         {L"Zun/Excelサポート", L"Zun/Excel", L"Zun Select", L"Zun Help"})
        EXPECT_EQ(Count_Bar(*Bars(), name), 1) << vb::To_Utf8(name);
    // Read through the shared variable, which must refer to a complete bar after the second
    // building too.
    EXPECT_EQ(Rows(*MMn_CBrSup), Rows(kSupMnu));
}

TEST_F(Bar_Test, Removal_Leaves_No_Entry_Or_Bar_And_Enables_The_Code_Window_Menu) {
    // The counts before the building are the reference: removal has to bring the Tools menu, the
    // code window's menu and the list of bars back to exactly these numbers.
    const long tools_count = Bars()->Find_Path(L"ﾒﾆｭｰ ﾊﾞｰ/ﾂｰﾙ(&T)")->Controls()->Count();
    const long code_count = Bars()->Item(L"Code Window")->Controls()->Count();
    const long bar_count = Bars()->Count();
    con.Add_Menu();
    Bars()->Item(L"Code Window")->Set_Enabled(false);  // as a gesture leaves it
    con.Del_Menu();
    EXPECT_EQ(Bars()->Find_Path(L"ﾒﾆｭｰ ﾊﾞｰ/ﾂｰﾙ(&T)")->Controls()->Count(), tools_count);
    EXPECT_EQ(Bars()->Item(L"Code Window")->Controls()->Count(), code_count);
    EXPECT_EQ(Bars()->Count(), bar_count);
    EXPECT_TRUE(Bars()->Item(L"Code Window")->Enabled());
    // The condition is true if even one of the four variables still holds a bar, so all of them
    // must have been released.
    EXPECT_FALSE(MMn_CBrTol || MMn_CBrSup || MMn_CBrSel || MMn_CBrHlp);
}

TEST_F(Bar_Test, Damaged_Editor_Menu_Stops_The_Building_With_The_Toolbar_Message) {
    // Without the Tools pop-up the add-in's entry has no place to go, which makes the building
    // fail at an early step.
    Bars()->Item(L"ﾒﾆｭｰ ﾊﾞｰ")->Controls()->Item(L"ﾂｰﾙ(&T)")->Delete();
    // The answer is set beforehand because the message box opens inside Add_Menu, where the test
    // cannot step in.
    win32::sim::Answer_Message_Box(win32::IDOK);
    con.Add_Menu();
    // Exactly one box is asserted before its text is read, as front() needs an element.
    ASSERT_EQ(Boxes().size(), 1u);
    // The expected text passes through Srv_Msg_Txt as well, so the check fixes the wording and not
    // how that function treats the "|" marks.
    EXPECT_EQ(win32::sim::Shown_Boxes().front().text,
              Mod_Service::Srv_Msg_Txt(L"Quillet for Excel VBA のツールバーを設定できません。 (4)    |"
                                       L"ＩＤＥ標準のメニューまたはツールバーが破損している可能性があります。    |"
                                       L"このアドインをアンロードします。|"
                                       L"ＩＤＥメニューおよびツールバーを復旧してください。|"));
    EXPECT_FALSE(MMn_CBrTol) << "nothing after the failing step is built";
    EXPECT_EQ(MMn_ErrInf.Number, 0) << "the message ends the error chain";
    EXPECT_EQ(MMn_ErrCol.Count(), 0);
    EXPECT_TRUE(MMn_UnlFlg) << "the add-in unloads itself";

    // With the diagnostic switch on, the message also names the error.
    MMn_TrcFlg = true;
    win32::sim::Answer_Message_Box(win32::IDOK);
    // A new connection repeats the failure on the menu that is still damaged, and its box needs an
    // answer of its own.
    Connect().Add_Menu();
    ASSERT_EQ(Boxes().size(), 2u);
    // The second message must begin with the whole first one, so the switch may only append to the
    // text.
    EXPECT_EQ(Boxes()[1].substr(0, Boxes()[0].size()), Boxes()[0]);
    // The search starts where the first message ends, so a match inside the common part cannot
    // satisfy it.
    EXPECT_NE(Boxes()[1].find(L"(5) ", Boxes()[0].size()), std::wstring::npos) << vb::To_Utf8(Boxes()[1]);
}

}  // namespace
