// Tab strips and their tabs.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Keyed_List.h"
#include "platform/forms/Object.h"
#include "platform/win32/Win_Types.h"

namespace forms {

struct Tab_Page : public Object, public Keyed_Item {
    std::wstring Caption;
    std::wstring Tag;
    std::wstring Type_Name() const override { return L"Tab"; }
};

// A row of tabs; Value is the selected tab (0-based for a multi-page, as there, and SelectedItem's
// 1-based index for a tab strip). Selecting another tab raises Click (tab strip) or Change (multi-page).
class TabStrip : public Control {
public:
    TabStrip(Form& f, Kind k, std::wstring name, int index);
    Keyed_List<Tab_Page>& Tabs() { return tabs_; }
    Tab_Page& Add_Tab(std::wstring_view key, std::wstring caption);
    long Value() const { return value_; }  // 0-based
    void Value(long v);
    void On_Click_At(float x, float y) override;

private:
    Keyed_List<Tab_Page> tabs_;
    long value_ = 0;
};

}  // namespace forms
