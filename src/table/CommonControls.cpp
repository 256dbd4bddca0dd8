#include "table/CommonControls.h"

namespace kestra::table {

void CommonControls::Show() {
    if (!controls_[0]) {
        for (int k = 0; k < kButtons; ++k) controls_[k] = &main_.At("AnNiu", k);
        controls_[kButtons] = &main_.At("imgword1");
        controls_[kButtons + 1] = &main_.At("imgword2");
        controls_[kButtons + 2] = &main_.At("Lbchat");
    }
    for (int i = 0; i < static_cast<int>(controls_.size()); ++i) {
        if (i < kButtons)
            controls_[i]->SetVisible(true);
        else
            controls_[i]->SetEnabled(true);
    }
    // Every frame shows them again: once they stand on top in this order, nothing changes.
    main_.BringToFrontInOrder(controls_.data(), controls_.size());
}

}  // namespace kestra::table
