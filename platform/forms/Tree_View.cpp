#include "platform/forms/Tree_View.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/Win_Link.h"
#include "runtime/Text_Cmp.h"

namespace forms {

// ---- Node ----------------------------------------------------------------------------------------

namespace {
long Pos_In(const std::vector<Node*>& v, const Node* n) {
    return static_cast<long>(std::find(v.begin(), v.end(), n) - v.begin());
}
}  // namespace

Node* Node::Next() const {
    const auto& sib = tree_->Siblings_Of(parent_);
    long i = Pos_In(sib, this);
    return i + 1 < static_cast<long>(sib.size()) ? sib[static_cast<size_t>(i + 1)] : nullptr;
}

Node* Node::Previous() const {
    const auto& sib = tree_->Siblings_Of(parent_);
    long i = Pos_In(sib, this);
    return i > 0 ? sib[static_cast<size_t>(i - 1)] : nullptr;
}

Node* Node::FirstSibling() const { return tree_->Siblings_Of(parent_).front(); }
Node* Node::LastSibling() const { return tree_->Siblings_Of(parent_).back(); }

Node* Node::Root() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<Node*>(n);
}

int Node::Level() const {
    int l = 0;
    for (const Node* n = parent_; n; n = n->parent_) ++l;
    return l;
}

void Node::Expanded(bool v) {
    if (v == expanded_) return;
    expanded_ = v;
    if (!v && tree_->selected_) {
        // Collapsing over the selection moves the selection to this node, as the control does.
        for (Node* p = tree_->selected_->parent_; p; p = p->parent_)
            if (p == this) {
                tree_->selected_ = this;
                break;
            }
    }
    tree_->Raise_Event(v ? L"Expand" : L"Collapse", {Arg(*this)});
}

bool Node::Selected() const { return tree_->selected_ == this; }

void Node::Selected(bool v) {
    if (v) tree_->SelectedItem(this);
    else if (tree_->selected_ == this) tree_->selected_ = nullptr;
}

void Node::EnsureVisible() {
    for (Node* p = parent_; p; p = p->parent_)
        if (!p->expanded_) p->Expanded(true);
    tree_->Scroll_Into_View(*this);
}

void Node::Sorted(bool v) {
    sorted_ = v;
    if (v) tree_->Sort_Children(*this);
}

std::wstring Node::FullPath() const {
    std::wstring s = Text;
    for (const Node* p = parent_; p; p = p->parent_) s = p->Text + L"\\" + s;
    return s;
}

// ---- TreeView ------------------------------------------------------------------------------------

TreeView::TreeView(Form& f, std::wstring name, int index) : Control(f, Kind::TreeView, std::move(name), index) {
    BackColor(vbWindowBackground);
    ForeColor(vbWindowText);
}

Node& TreeView::Add_Node(Node* relative, int relationship, std::wstring_view key, std::wstring text,
                         std::wstring image, std::wstring selected_image) {
    if (relative && relative->tree_ != this) vb::Raise(vbErrElementNotFound);
    if (relationship < tvwFirst || relationship > tvwChild) vb::Raise(vb::vbErrInvalidCall);
    auto n = std::make_unique<Node>();
    n->tree_ = this;
    n->Text = std::move(text);
    n->Image = std::move(image);
    n->SelectedImage = std::move(selected_image);
    Node& ref = nodes_.Insert(0, key, std::move(n));
    Node* parent = nullptr;
    std::vector<Node*>* sib = &roots_;
    size_t at = roots_.size();
    if (relative) {
        if (relationship == tvwChild) {
            parent = relative;
            sib = &relative->children_;
            at = sib->size();
        } else {
            parent = relative->parent_;
            sib = &Siblings_Of(parent);
            size_t i = static_cast<size_t>(Pos_In(*sib, relative));
            at = relationship == tvwFirst ? 0 : relationship == tvwLast ? sib->size()
                 : relationship == tvwNext ? i + 1 : i;
        }
    }
    ref.parent_ = parent;
    sib->insert(sib->begin() + static_cast<long>(at), &ref);
    if (parent && parent->sorted_) Sort_Children(*parent);
    return ref;
}

void TreeView::Remove_Node(Node& n) {
    while (!n.children_.empty()) Remove_Node(*n.children_.back());
    auto& sib = Siblings_Of(n.parent_);
    sib.erase(std::remove(sib.begin(), sib.end(), &n), sib.end());
    if (selected_ == &n) selected_ = nullptr;
    nodes_.Remove(n.Index());
}

void TreeView::Clear_Nodes() {
    roots_.clear();
    selected_ = nullptr;
    nodes_.Clear();
    top_row_ = 0;
}

void TreeView::SelectedItem(Node* n) {
    if (n && n->tree_ != this) vb::Raise(vb::vbErrInvalidCall);
    selected_ = n;
    // Selecting a node inside a closed one opens its ancestors, as the control's selection does.
    for (Node* p = n ? n->parent_ : nullptr; p; p = p->parent_)
        if (!p->expanded_) p->Expanded(true);
}

std::vector<Node*> TreeView::Visible_Nodes() const {
    std::vector<Node*> out;
    std::vector<std::pair<const std::vector<Node*>*, size_t>> stack{{&roots_, 0}};
    while (!stack.empty()) {
        auto& [v, i] = stack.back();
        if (i >= v->size()) {
            stack.pop_back();
            continue;
        }
        Node* n = (*v)[i++];
        out.push_back(n);
        if (n->expanded_ && !n->children_.empty()) stack.push_back({&n->children_, 0});
    }
    return out;
}

void TreeView::Sort_Children(Node& n) {
    std::stable_sort(n.children_.begin(), n.children_.end(),
                     [](const Node* a, const Node* b) { return vb::Collate(a->Text, b->Text) < 0; });
}

Node* TreeView::Row_Node(float y) const {
    if (y < 0) return nullptr;
    long row = top_row_ + To_Px(y) / std::max(1, item_height_);
    auto vis = Visible_Nodes();
    return row >= 0 && row < static_cast<long>(vis.size()) ? vis[static_cast<size_t>(row)] : nullptr;
}

int TreeView::Item_Left_Px(const Node& n) const { return (n.Level() + (line_style_ ? 1 : 0)) * indentation_ + 3; }

Node* TreeView::HitTest(float x, float y) const {
    Node* n = Row_Node(y);
    if (!n) return nullptr;
    win32::RECT label{};
    Item_Rect(*n, true, label);
    const int px = To_Px(x);
    return px >= Item_Left_Px(*n) && px < label.right ? n : nullptr;
}

void TreeView::Scroll_Into_View(Node& n) {
    auto vis = Visible_Nodes();
    long row = Pos_In(vis, &n);
    long page = std::max(1, (To_Px(Height()) - (BorderStyle() == 0 ? 0 : 4)) / std::max(1, item_height_));
    if (row < top_row_) top_row_ = row;
    else if (row >= top_row_ + page) top_row_ = row - page + 1;
}

void TreeView::Click_Node(Node& n) {
    SelectedItem(&n);
    Raise_Event(L"NodeClick", {Arg(n)});
}

void TreeView::Toggle_Node(Node& n) {
    if (!n.children_.empty()) n.Expanded(!n.expanded_);
}

void TreeView::On_Pressed_At(int button, float x, float y) {
    if (button != vbLeftButton) return;
    Node* n = Row_Node(y);
    if (!n) return;
    // The plus/minus box stands in the indentation step just left of the node's picture.
    const int box_right = Item_Left_Px(*n) - 3, px = To_Px(x);
    if (px < box_right && px >= box_right - indentation_) Toggle_Node(*n);
    else if (Node* hit = HitTest(x, y)) Click_Node(*hit);
}

void TreeView::On_Click_At(float, float) { Raise_Event(L"Click"); }

void TreeView::On_Key(int key_code, int) {
    auto vis = Visible_Nodes();
    if (vis.empty()) return;
    long i = selected_ ? Pos_In(vis, selected_) : -1;
    if (key_code == link::VK_DOWN) i = std::min(static_cast<long>(vis.size()) - 1, i + 1);
    else if (key_code == link::VK_UP) i = std::max(0L, i - 1);
    else if (key_code == link::VK_RIGHT && selected_) {
        selected_->Expanded(true);
        return;
    } else if (key_code == link::VK_LEFT && selected_) {
        if (selected_->expanded_) selected_->Expanded(false);
        else if (selected_->parent_) Click_Node(*selected_->parent_);
        return;
    } else return;
    if (i >= 0) Click_Node(*vis[static_cast<size_t>(i)]);
}

bool TreeView::On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) {
    switch (msg) {
        case link::TVM_SETITEMHEIGHT: {
            result = item_height_;
            int h = static_cast<int>(static_cast<intptr_t>(wp));
            item_height_ = h <= 0 ? 17 : h;
            return true;
        }
        case link::TVM_GETITEMHEIGHT: result = item_height_; return true;
        case link::TVM_GETCOUNT: result = nodes_.Count(); return true;
        case link::TVM_GETITEMRECT: {
            auto* rc = reinterpret_cast<win32::RECT*>(lp);
            Node* n = rc ? Node_From_Handle(rc->left) : nullptr;
            result = n && Item_Rect(*n, wp != 0, *rc) ? 1 : 0;
            return true;
        }
        default: return false;
    }
}

}  // namespace forms
