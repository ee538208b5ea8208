// List and combo boxes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/win32/Win_Types.h"

namespace forms {

// List and combo boxes share their list.
class List_Base : public Control {
public:
    List_Base(Form& f, Kind k, std::wstring name, int index);
    // AddItem: a sorted list puts the item where the collation places it; else at index (or last).
    void AddItem(std::wstring item, long index = -1);
    void RemoveItem(long index);
    void Clear();
    // Room for n items: a list filled with many at once does not grow step by step.
    void Reserve(size_t n) { items_.reserve(n); }
    long ListCount() const { return static_cast<long>(items_.size()); }
    const std::wstring& List(long index) const;
    void List(long index, std::wstring v);
    long ItemData(long index) const;
    void ItemData(long index, long v);
    long NewIndex() const { return new_index_; }
    long ListIndex() const { return list_index_; }
    // Setting it raises Click (380 for an index outside -1 .. ListCount - 1).
    virtual void ListIndex(long v);
    bool Sorted() const { return sorted_; }
    void Sorted(bool v);
    long TopIndex() const { return top_index_; }
    void TopIndex(long v);
    // Selects without raising Click (what the list's own select message does).
    void Set_Cur_Sel(long v);

protected:
    struct Item {
        std::wstring text;
        long data = 0;
        bool selected = false;
    };
    std::vector<Item> items_;
    long list_index_ = -1;
    long new_index_ = -1;
    long top_index_ = 0;
    bool sorted_ = false;
    std::wstring empty_;
};

class ListBox : public List_Base {
public:
    ListBox(Form& f, std::wstring name, int index);
    std::wstring Text() const { return list_index_ >= 0 ? items_[static_cast<size_t>(list_index_)].text : L""; }
    bool Selected(long index) const;
    void Selected(long index, bool v);
    int Style() const { return style_; }  // 1: check boxes
    void Style(int v) { style_ = v; }
    void On_Click_At(float x, float y) override;
    void On_Key(int key_code, int shift) override;
    bool On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) override;
    int Row_Height_Px() const;

private:
    int style_ = 0;
};

class ComboBox : public List_Base {
public:
    ComboBox(Form& f, std::wstring name, int index);
    int Style() const { return style_; }  // 0 drop-down combo, 1 simple, 2 drop-down list
    void Style(int v) { style_ = v; }
    const std::wstring& Text() const { return text_; }
    void Text(std::wstring v);  // raises Change in the editable styles
    void ListIndex(long v) override;
    using List_Base::ListIndex;
    bool Dropped() const { return dropped_; }
    void Drop_Down(bool v);
    long SelStart() const { return sel_start_; }
    void SelStart(long v) { sel_start_ = v; }
    long SelLength() const { return sel_length_; }
    void SelLength(long v) { sel_length_ = v; }
    std::wstring Window_Text() const override { return text_; }
    bool On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) override;
    void On_Char(wchar_t c) override;
    void On_Key(int key_code, int shift) override;

private:
    int style_ = 0;
    std::wstring text_;
    bool dropped_ = false;
    long sel_start_ = 0;
    long sel_length_ = 0;
};

}  // namespace forms
