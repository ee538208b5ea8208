// Status bars and their panels.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Keyed_List.h"
#include "platform/forms/Object.h"
#include "platform/forms/Picture.h"
#include "platform/win32/Win_Types.h"

namespace forms {

enum Panel_AutoSize { sbrNoAutoSize = 0, sbrSpring = 1, sbrContents = 2 };

class StatusBar;
class Panel : public Object, public Keyed_Item {
public:
    std::wstring Type_Name() const override { return L"Panel"; }
    const std::wstring& Text() const { return text_; }
    void Text(std::wstring v);
    int AutoSize() const { return auto_size_; }
    void AutoSize(int v);
    float Width() const { return width_; }  // twips, after the bar's layout
    void Width(float v);
    float MinWidth() const { return min_width_; }
    void MinWidth(float v);
    bool Visible() const { return visible_; }
    void Visible(bool v);
    float Left() const { return left_; }
    std::wstring Tag;
    std::wstring ToolTipText;
    int Style = 0;
    int Bevel = 1;
    int Alignment = 0;
    Picture Pic;

private:
    friend class StatusBar;
    StatusBar* bar_ = nullptr;
    std::wstring text_;
    int auto_size_ = sbrNoAutoSize;
    float width_ = 1440;
    float set_width_ = 1440;
    float min_width_ = 1440;
    float left_ = 0;
    bool visible_ = true;
};

class StatusBar : public Control {
public:
    StatusBar(Form& f, std::wstring name, int index);
    Keyed_List<Panel>& Panels() { return panels_; }
    const Keyed_List<Panel>& Panels() const { return panels_; }
    Panel& Add_Panel(long index = 0, std::wstring_view key = {}, std::wstring text = {});
    const std::wstring& SimpleText() const { return simple_text_; }
    void SimpleText(std::wstring v) { simple_text_ = std::move(v); }
    int Style() const { return style_; }  // 0 panels, 1 simple text
    void Style(int v) { style_ = v; }
    void Move(float left, float top = NAN, float width = NAN, float height = NAN) override;
    bool On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) override;
    void Layout();  // widths and positions of the panels for the bar's width
    void On_Click_At(float x, float y) override;

private:
    Keyed_List<Panel> panels_;
    std::wstring simple_text_;
    int style_ = 0;
};

}  // namespace forms
