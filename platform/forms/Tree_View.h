// The tree view of the common controls: nodes with key, text, tag, image, parent and children,
// expanded and selected states.
#pragma once
#include "platform/forms/Controls.h"
#include "platform/win32/Win_Types.h"

namespace win32 {
struct NMTVCUSTOMDRAW;
}

namespace forms {

class TreeView;

enum { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

class Node : public Object, public Keyed_Item {
public:
    std::wstring Type_Name() const override { return L"Node"; }
    std::wstring Text;
    std::wstring Tag;
    std::wstring Image;
    std::wstring SelectedImage;
    Color ForeColor = vbWindowText;
    Color BackColor = vbWindowBackground;
    bool Bold = false;

    Node* Parent() const { return parent_; }
    Node* Child() const { return children_.empty() ? nullptr : children_.front(); }
    long Children() const { return static_cast<long>(children_.size()); }
    const std::vector<Node*>& Child_List() const { return children_; }
    Node* Next() const;
    Node* Previous() const;
    Node* FirstSibling() const;
    Node* LastSibling() const;
    Node* Root() const;
    bool Expanded() const { return expanded_; }
    void Expanded(bool v);
    bool Selected() const;
    void Selected(bool v);
    void EnsureVisible();
    // Sorted: the children stand in the order of their texts (the collation of sorted lists), now
    // and as they are added.
    bool Sorted() const { return sorted_; }
    void Sorted(bool v);
    std::wstring FullPath() const;  // texts from the root, joined by "\"
    int Level() const;              // 0 for a root

private:
    friend class TreeView;
    TreeView* tree_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool expanded_ = false;
    bool sorted_ = false;
};

class TreeView : public Control {
public:
    TreeView(Form& f, std::wstring name, int index);
    Keyed_List<Node>& Nodes() { return nodes_; }
    const Keyed_List<Node>& Nodes() const { return nodes_; }
    // Nodes.Add(Relative, Relationship, Key, Text, Image, SelectedImage); relative nullptr adds a root.
    Node& Add_Node(Node* relative, int relationship, std::wstring_view key, std::wstring text,
                   std::wstring image = {}, std::wstring selected_image = {});
    void Remove_Node(Node& n);  // with its descendants
    void Clear_Nodes();
    const std::vector<Node*>& Roots() const { return roots_; }

    Node* SelectedItem() const { return selected_; }
    void SelectedItem(Node* n);  // opens the node's ancestors
    // The node whose picture or label is at (x, y) twips; nullptr elsewhere (the plus/minus box, the
    // blank right of the text, below the last row).
    Node* HitTest(float x, float y) const;
    // The node shown on the row at y, wherever x is.
    Node* Row_Node(float y) const;
    ImageList* Image_List() const { return images_; }
    void Image_List(ImageList* il) { images_ = il; }
    int Indentation() const { return indentation_; }
    void Indentation(int v) { indentation_ = v; }
    int LineStyle() const { return line_style_; }
    void LineStyle(int v) { line_style_ = v; }
    bool HideSelection() const { return hide_selection_; }
    void HideSelection(bool v) { hide_selection_ = v; }
    int Item_Height_Px() const { return item_height_; }
    long Top_Row() const { return top_row_; }

    // Rows as shown: the visible nodes (every ancestor expanded), in display order.
    std::vector<Node*> Visible_Nodes() const;
    // User actions: a press on the picture or label selects and raises NodeClick, one on the plus/minus
    // box toggles the expansion (Expand or Collapse), both between MouseDown and MouseUp, as the control
    // does; the release raises Click.
    void Click_Node(Node& n);
    void Toggle_Node(Node& n);
    void On_Pressed_At(int button, float x, float y) override;
    void On_Click_At(float x, float y) override;
    void On_Key(int key_code, int shift) override;
    bool On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) override;
    void Scroll_Into_View(Node& n);

    // Owner drawing: Refresh sends NM_CUSTOMDRAW (pre-paint, then item pre-paint and post-paint for
    // each shown node) to the tree's parent window. An item's handle and its application data are
    // both Handle_Of(node).
    void Refresh() override;
    // Paints the shown rows as Refresh does, calling `row` where the control draws a row's own look:
    // with the item's custom-draw record (the colours the parent answered) when the parent asked for
    // item drawing, else with nullptr; not for a row the parent drew itself (CDRF_SKIPDEFAULT).
    using Row_Painter = std::function<void(Node&, win32::HDC, const win32::NMTVCUSTOMDRAW*)>;
    void Paint(const Row_Painter& row);
    static long Handle_Of(const Node& n) { return reinterpret_cast<long>(&n); }
    Node* Node_From_Handle(long h) const;  // nullptr for 0 or a handle not of this tree
    // The item's rectangle in the tree's client pixels (the label alone when text_only); false when
    // the node is not shown.
    bool Item_Rect(const Node& n, bool text_only, win32::RECT& rc) const;

private:
    friend class Node;
    std::vector<Node*>& Siblings_Of(Node* parent) { return parent ? parent->children_ : roots_; }
    // The left edge (pixels) of the node's picture, or of its label without pictures.
    int Item_Left_Px(const Node& n) const;
    void Sort_Children(Node& n);
    Keyed_List<Node> nodes_;
    std::vector<Node*> roots_;
    Node* selected_ = nullptr;
    ImageList* images_ = nullptr;
    int indentation_ = 19;
    int line_style_ = 0;
    bool hide_selection_ = true;
    int item_height_ = 17;
    long top_row_ = 0;
};

}  // namespace forms
