#pragma once

// The program document of the editor window: a document that tells a receiver about every
// change notification, so the window can show the modified state.

#include "model/document.h"

#include <functional>

class CPrograms : public CProgramNodes {
public:
    // Called for every change notification of the document; empty means nobody listens.
    std::function<void()> OnChange;

    void Changed() override {
        if (OnChange) {
            OnChange();
        }
    }
};
