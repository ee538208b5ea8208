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

// Every container's controls (pages aside) put in reverse tab order.
inline void Reverse_Tab_Orders(std::vector<vbe::Frx_Control>& list) {
    std::map<int, std::vector<vbe::Frx_Control*>> by_parent;
    for (auto& c : list)
        if (c.type_name != L"Page") by_parent[c.parent].push_back(&c);
    for (auto& [parent, kids] : by_parent)
        for (size_t i = 0; i < kids.size(); ++i) kids[i]->tab_index = static_cast<long>(kids.size() - 1 - i);
}

}  // namespace qt
