// The function bar every tool window carries: the fifteen keyed buttons (and separators) of the
// window strip, each tagged with the number the framework shows, hides and presses it by.
#pragma once
#include <utility>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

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

}  // namespace tw
