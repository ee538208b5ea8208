// What the .frx tests share: the real forms beside the checkout, a small form made here, and the
// change of tab order the writer's tests and its fuzzing harness make.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vbe/Frx_Reader.h"
#include "runtime/Code_Page.h"
#include "tests/vbe/Frx_Builder.h"

namespace qt {

inline std::string Read_File(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A form with a frame holding two controls, a button and a hidden check box; with `bare`, also a
// button that keeps no data of its own (its size is held nowhere).
inline std::string Sample_Frx(bool bare = false) {
    Frx_Form frame;
    frame.Caption(L"明細").Size(7620, 4233);
    frame.Add(Frx_Site{L"Lbl_商品", 3, k_Cls_Label, 423, 635, 0, L"", 0x32}.With(Button_Data(L"商品コード", 2117, 423)));
    frame.Add(Frx_Site{L"Txt_商品", 4, k_Cls_TextBox, 2822, 564, 1}.With(Morph_Data(4233, 635, L"A-01", L"")));
    Frx_Form form;
    form.Add(Frx_Site{L"Fra_明細", 2, k_Cls_Frame, 212, 212, 0, L"", 0x23});
    form.Add(Frx_Site{L"Cmd_登録", 5, k_Cls_Button, 2117, 4939, 1, L"save"}.With(Button_Data(L"登録(&S)", 2540, 847)));
    form.Add(Frx_Site{L"Chk_返品", 6, k_Cls_CheckBox, 5080, 4939, 2, L"", 0x31}.With(Morph_Data(2540, 635, L"0", L"返品")));
    if (bare) form.Add(Frx_Site{L"Cmd_空", 7, k_Cls_Button, 100, 100, 3, L"", 0x23});
    return Make_Frx({{L"f", form.Stream()}, {L"o", form.Objects()}, {L"i02/f", frame.Stream()}, {L"i02/o", frame.Objects()}});
}

// Where a multi-page keeps its pages' captions: in its tab strip (before or after the pages; in
// `Counted_In_Chars` before them, each wide caption's count its characters), or in the pages.
enum class Tabs_At { Before_Pages, After_Pages, In_Pages, Counted_In_Chars };

// A form with a multi-page "Mpg_比較" of two pages "pgeBook" and "pgeSheet" captioned "ブック比較"
// and "シート比較" (or the two captions given), a button on the first page and one on the form.
inline std::string Multi_Page_Frx(Tabs_At tabs = Tabs_At::Before_Pages,
                                  const std::vector<std::wstring>& captions = {L"ブック比較", L"シート比較"}) {
    Frx_Form page1, page2;
    page1.Size(5600, 5700);
    page2.Size(5600, 5700);
    if (tabs == Tabs_At::In_Pages) {
        page1.Caption(captions[0]);
        page2.Caption(captions[1]);
    }
    page1.Add(Frx_Site{L"Cmd_実行", 9, k_Cls_Button, 300, 300}.With(Button_Data(L"実行", 2000, 600)));
    Frx_Form multi;
    multi.Size(5700, 6300);
    const Frx_Site strip =
        Frx_Site{L"", 4, k_Cls_TabStrip}.With(Tab_Strip_Data(captions, 5700, 6300, tabs == Tabs_At::Counted_In_Chars));
    if (tabs == Tabs_At::Before_Pages || tabs == Tabs_At::Counted_In_Chars) multi.Add(strip);
    multi.Add(Frx_Site{L"pgeBook", 5, k_Cls_Page, 0, 0, 0, L"", 0x23});
    multi.Add(Frx_Site{L"pgeSheet", 6, k_Cls_Page, 0, 0, 1, L"", 0x23});
    if (tabs == Tabs_At::After_Pages) multi.Add(strip);
    Frx_Form form;
    form.Add(Frx_Site{L"Mpg_比較", 3, k_Cls_MultiPage, 200, 200, 0, L"", 0x23});
    form.Add(Frx_Site{L"Cmd_閉じる", 8, k_Cls_Button, 200, 6700, 1}.With(Button_Data(L"閉じる", 2000, 600)));
    return Make_Frx({{L"f", form.Stream()},
                     {L"o", form.Objects()},
                     {L"i03/f", multi.Stream()},
                     {L"i03/o", multi.Objects()},
                     {L"i03/i05/f", page1.Stream()},
                     {L"i03/i05/o", page1.Objects()},
                     {L"i03/i06/f", page2.Stream()}});
}

// Every container's controls (pages aside) put in reverse tab order.
// A form of fonts in every record: a frame's standard font in the Japanese character set (Fra_枠,
// holding Lbl_名 with text properties), a button's text properties (Cmd_実行), a button without a
// font (Cmd_素) and a frame's standard font in the Western set (Fra_西).
inline std::string Fonts_Frx() {
    Frx_Form frame;
    frame.Caption(L"枠").Font(Std_Font(vb::To_Cp932(L"ＭＳ ゴシック"), 128, 105000, 700));
    frame.Add(Frx_Site{L"Lbl_名", 3, k_Cls_Label}.With(Button_Data(L"名", 900, 300) + Text_Props(L"ＭＳ 明朝", 180, 4)));
    Frx_Form west;
    west.Caption(L"西").Font(Std_Font("Arial", 0, 90000));
    Frx_Form form;
    form.Add(Frx_Site{L"Fra_枠", 2, k_Cls_Frame, 0, 0, 0, L"", 0x23});
    form.Add(Frx_Site{L"Cmd_実行", 4, k_Cls_Button}.With(Button_Data(L"実行", 900, 300) + Text_Props(L"ＭＳ Ｐゴシック", 210, 3)));
    form.Add(Frx_Site{L"Cmd_素", 5, k_Cls_Button}.With(Button_Data(L"素", 900, 300)));
    form.Add(Frx_Site{L"Fra_西", 6, k_Cls_Frame, 0, 0, 0, L"", 0x23});
    return Make_Frx({{L"f", form.Stream()}, {L"o", form.Objects()}, {L"i02/f", frame.Stream()}, {L"i02/o", frame.Objects()},
                     {L"i06/f", west.Stream()}});
}

inline void Reverse_Tab_Orders(std::vector<vbe::Frx_Control>& list) {
    std::map<int, std::vector<vbe::Frx_Control*>> by_parent;
    for (auto& c : list)
        if (c.type_name != L"Page") by_parent[c.parent].push_back(&c);
    for (auto& [parent, kids] : by_parent)
        for (size_t i = 0; i < kids.size(); ++i) kids[i]->tab_index = static_cast<long>(kids.size() - 1 - i);
}

}  // namespace qt
