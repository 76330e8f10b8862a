#pragma once

// A program document that counts its change notifications.

#include "model/document.h"

class CountingDocument : public CProgramNodes {
public:
    void Changed() override { ++changes; }
    int changes = 0;
};
