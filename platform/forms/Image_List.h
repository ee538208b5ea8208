// Image lists of the common controls.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Keyed_List.h"
#include "platform/forms/Picture.h"
#include "platform/win32/Win_Types.h"

namespace forms {

// Keeps a keyed collection of pictures, each with a tag, plus the image size and mask colour set
// for them.
struct List_Image : Keyed_Item {
    std::wstring Tag;
    Picture Pic;
};

class ImageList : public Control {
public:
    ImageList(Form& f, std::wstring name, int index);
    Keyed_List<List_Image>& ListImages() { return images_; }
    const Keyed_List<List_Image>& ListImages() const { return images_; }
    List_Image& Add(std::wstring_view key, Picture pic, long index = 0);
    int ImageWidth() const { return image_w_; }
    void ImageWidth(int v) { image_w_ = v; }
    int ImageHeight() const { return image_h_; }
    void ImageHeight(int v) { image_h_ = v; }
    Color MaskColor() const { return mask_; }
    void MaskColor(Color c) { mask_ = c; }

private:
    // Keyed_List cannot be copied because its items point back at it, so an ImageList cannot be
    // copied either.
    Keyed_List<List_Image> images_;
    int image_w_ = 16;
    int image_h_ = 16;
    // The three colour bytes are equal, so this grey reads the same in RGB or BGR order.
    Color mask_ = 0xC0C0C0;
};

}  // namespace forms
