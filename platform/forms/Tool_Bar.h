// Tool bars and their buttons.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Image_List.h"
#include "platform/forms/Keyed_List.h"
#include "platform/forms/Object.h"
#include "platform/win32/Win_Types.h"

namespace forms {

enum Button_Style { tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3, tbrPlaceholder = 4, tbrDropdown = 5 };

class Toolbar;
class Button : public Object, public Keyed_Item {
public:
    std::wstring Type_Name() const override { return L"Button"; }
    std::wstring Caption;
    std::wstring Tag;
    std::wstring ToolTipText;
    std::wstring Image;  // key (or decimal index) in the bar's image list
    int Style = tbrDefault;
    int Value = 0;  // 1 pressed (check and group buttons)
    bool Visible = true;
    bool Enabled = true;
    float Width = 345;  // twips
    float Left = 0;     // after the bar's layout
};

class Toolbar : public Control {
public:
    Toolbar(Form& f, std::wstring name, int index);
    ~Toolbar() override;
    Keyed_List<Button>& Buttons() { return buttons_; }
    const Keyed_List<Button>& Buttons() const { return buttons_; }
    Button& Add_Button(long index = 0, std::wstring_view key = {}, std::wstring caption = {},
                       int style = tbrDefault, std::wstring image = {});
    ImageList* Image_List() const { return images_; }
    void Image_List(ImageList* il) { images_ = il; }
    // Presses a button as a click does: check buttons toggle, then ButtonClick.
    void Click_Button(Button& b);
    void Layout();
    void On_Click_At(float x, float y) override;
    // The bar's inner window (class "msvb_lib_toolbar") where the buttons are drawn.
    long Inner_hWnd() const { return inner_; }
    void Created() override;
    // Paints: the inner window sends NM_CUSTOMDRAW (pre-paint, then each button) to the bar's window.
    void Refresh() override;
    win32::RECT Button_Rect(const Button& b) const;

private:
    Keyed_List<Button> buttons_;
    ImageList* images_ = nullptr;
    long inner_ = 0;
};

}  // namespace forms
