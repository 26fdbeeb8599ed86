#pragma once

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiImage.hpp"

namespace bc {
template <class R>
class RecordBuilder;
}

// One touch button's images to fade: the background, whose first child holds the icon.
struct ButtonImg {
    bc::Ref<bc::UiImage> ButtonImgs;
    std::string ButtonName;
    float a_BG = 0.5f;
    float a_ICON = 1;

    static void describe(bc::RecordBuilder<ButtonImg>& b);
};
