// The function bar every tool window carries: the fifteen keyed buttons (and separators) of the
// window strip, each tagged with the number the framework shows, hides and presses it by.
#pragma once
#include <functional>
#include <utility>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"

namespace tw {

inline forms::Toolbar& Add_Fnc_Bar(forms::Form& f, float width) {
    auto& fnc = f.Add<forms::PictureBox>(L"FPc_FncBt", 0, 0, width, 420);
    auto& bar = f.Add<forms::Toolbar>(L"FTb_FncBt", 0, 0, width, 420, &fnc);
    const std::pair<const wchar_t*, const wchar_t*> buttons[] = {
        {L"N_HSet", L"17"},     {L"", L""},            {L"Frm_Move", L"8"},   {L"Frm_List", L"1"},
        {L"Frm_Chart", L"2"},   {L"Frm_Search", L"3"}, {L"Frm_Control", L"4"}, {L"Frm_Value", L"7"},
        {L"Frm_Diff", L"9"},    {L"Frm_Inform", L"5"}, {L"Frm_Report", L"6"}, {L"", L""},
        {L"N_Code", L"77"},     {L"", L""},            {L"N_WAlg", L"92"},     {L"N_GetIf", L"88"},
        {L"N_Option", L"87"},   {L"N_Guide", L"99"}};
    for (const auto& [key, tag] : buttons) {
        auto& b = bar.Add_Button(0, key, L"", *key ? forms::tbrDefault : forms::tbrSeparator);
        b.Tag = tag;
    }
    return bar;
}

// The whole standard frame a framed tool window carries: the function bar, the command strip, the
// content area, the code scroll bar and the status bar, which the frame layout lays out. The kind
// pictures the caret display shows beside the module and the member are plain green unless
// `kind_pic` makes each one.
inline void Add_Std_Frm(forms::Form& f, float width, float base_height = 2000, float status_top = 3000,
                        const std::function<forms::Picture(const wchar_t* key)>& kind_pic = {}) {
    auto& func = f.Add<forms::Menu>(L"FMn_Func");
    func.Caption(L"機能(&F)");
    for (const wchar_t* n : {L"Frm_Move", L"Frm_List", L"Frm_Chart", L"Frm_Search", L"Frm_Control", L"Frm_Inform",
                             L"Frm_Value", L"Frm_Insert", L"Frm_Report"})
        f.Add<forms::Menu>(n).Parent_Menu(&func);
    f.Add<forms::Menu>(L"FMn_Window").Caption(L"ウィンドウ(&W)");
    f.Add<forms::Menu>(L"FMn_Help").Caption(L"ヘルプ(&H)");
    Add_Fnc_Bar(f, width);
    f.Add<forms::PictureBox>(L"FPc_CmdBt", 0, 420, width, 400);
    f.Add<forms::PictureBox>(L"FPc_Base", 0, 820, width, base_height);
    f.Add<forms::FlatScrollBar>(L"FVS_Code", 0, 0, 285, base_height);
    auto& sb = f.Add<forms::StatusBar>(L"FSb_Info", 0, status_top, width, 330);
    for (int i = 0; i < 4; ++i) sb.Add_Panel().Width(1200);
    auto& im = f.Add<forms::ImageList>(L"FIm_Menu1");
    for (const wchar_t* key : {L"C_Module", L"C_Class", L"C_Form", L"C_Sheet", L"C_Sub", L"C_SubP", L"C_Func",
                               L"C_FuncP", L"C_Def"})
        im.Add(key, kind_pic ? kind_pic(key) : forms::Make_Picture(forms::Bitmap(16, 16, forms::RGB(0, 128, 0))));
    auto& st = f.Add<forms::PictureBox>(L"FPc_Status", 0, 0, 3000, 240);
    st.Visible(false);
    f.Add<forms::Label>(L"FLb_Status", 0, 0, 2400, 240, &st);
    auto& pg = f.Add<forms::PictureBox>(L"FPc_Prog", 2400, 0, 600, 240, &st);
    f.Add<forms::Label>(L"FLb_Prog", 0, 0, 60, 240, &pg);
}

}  // namespace tw
