// Timers and menu items: controls without a window of their own.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/win32/Win_Types.h"

namespace forms {

class Timer : public Control {
public:
    Timer(Form& f, std::wstring name, int index);
    ~Timer() override;
    long Interval() const { return interval_; }
    void Interval(long ms);
    void Enabled(bool v) override;
    using Control::Enabled;
    void Tick();  // the platform timer fired
    void Created() override { Arm(); }
    void Window_Gone() override;  // the form unloads: the platform timer stops

private:
    void Arm();
    long interval_ = 0;
    uintptr_t timer_id_ = 0;
};

// A menu item. Top-level menus have no parent menu; items name their parent.
class Menu : public Control {
public:
    Menu(Form& f, std::wstring name, int index);
    const std::wstring& Caption() const { return caption_; }
    void Caption(std::wstring v) { caption_ = std::move(v); }
    bool Checked() const { return checked_; }
    void Checked(bool v) { checked_ = v; }
    Menu* Parent_Menu() const { return parent_menu_; }
    void Parent_Menu(Menu* m) { parent_menu_ = m; }
    bool Is_Separator() const { return caption_ == L"-"; }
    void Visible(bool v) override;
    using Control::Visible;
    // The items directly under this menu, in form order.
    std::vector<Menu*> Items() const;
    // The user chooses the item from the menu bar: each menu above it opens (its Click runs), then
    // the item's Click. Nothing happens for a hidden or disabled item.
    void Click();

private:
    std::wstring caption_;
    bool checked_ = false;
    Menu* parent_menu_ = nullptr;
};

}  // namespace forms
