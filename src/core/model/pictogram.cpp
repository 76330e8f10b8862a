/*
 * Stores pictograms and keeps them in an ordered collection. Each CPictogram holds one picture as
 * a byte copy, either raw pixels with masks or PNG bytes, plus an optional program link that it
 * keeps in step with CProgram's plain pointer. A change flows from the pictogram to its
 * collection's flag and on to the document's modified state. The collection owns its pictograms
 * through raw pointers: Delete removes and destroys one pictogram, DeleteAll repeats that inside
 * one document update, and the destructor destroys the remaining ones after clearing their program
 * links.
 */
#include "model/pictogram.h"

#include "model/document.h"
#include "model/program.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int64_t RawImageSize(int64_t width, int64_t height, int64_t bytesPerPixel) {
    // Each argument is first limited to the int32_t range, so neither product below can overflow
    // int64_t. Example: 100 × 100 × 4 gives 40000, while 50000 × 50000 × 1 already exceeds 2^31 -
    // 1 at the pixel count and gives -1.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0 || width > kMax || height > kMax ||
        bytesPerPixel > kMax) {
        return -1;
    }
    int64_t pixels = width * height; // below 2^62
    if (pixels > kMax) {
        return -1;
    }
    int64_t bytes = pixels * bytesPerPixel;
    return bytes > kMax ? -1 : bytes;
}

CPictogram::CPictogram(CPictograms* collection) : m_collection(collection) {}

void CPictogram::SetRawImage(const uint8_t* pixels, int32_t width, int32_t height,
                             int32_t bytesPerPixel, uint32_t redMask, uint32_t greenMask,
                             uint32_t blueMask, uint32_t alphaMask) {
    int64_t size = RawImageSize(width, height, bytesPerPixel);
    if (pixels == nullptr || size < 0) {
        return;
    }
    // Reads exactly `size` bytes from `pixels`, so the caller's buffer must hold that many.
    m_data.assign(pixels, pixels + size);
    m_representation = PICTOGRAM_RAW;
    m_width = width;
    m_height = height;
    m_bytesPerPixel = bytesPerPixel;
    m_redMask = redMask;
    m_greenMask = greenMask;
    m_blueMask = blueMask;
    m_alphaMask = alphaMask;
    MarkChanged();
}

void CPictogram::SetPngImage(const uint8_t* bytes, int32_t size) {
    if (bytes == nullptr || size <= 0) {
        return;
    }
    m_data.assign(bytes, bytes + size);
    // Width, height, bytes per pixel and masks keep whatever values they had; only the
    // representation shows that they no longer describe m_data.
    m_representation = PICTOGRAM_PNG;
    MarkChanged();
}

void CPictogram::CopyImageFrom(const CPictogram* other) {
    if (other == nullptr || other == this) {
        return;
    }
    // Cleared first, so when the other pictogram has no picture, or a raw size that RawImageSize
    // refuses, this one ends up with no picture instead of its old one; no change is marked in
    // that case.
    ClearImage();
    if (other->m_representation == PICTOGRAM_RAW) {
        SetRawImage(other->GetData(), other->m_width, other->m_height, other->m_bytesPerPixel,
                    other->m_redMask, other->m_greenMask, other->m_blueMask, other->m_alphaMask);
    } else {
        SetPngImage(other->GetData(), other->GetSize());
    }
}

void CPictogram::SetProgramLink(CProgram* program) {
    if (program == m_program) {
        return;
    }
    if (m_program != nullptr) {
        m_program->SetPictogram(nullptr);
    }
    if (program != nullptr) {
        // The program's previous pictogram loses its back-pointer directly, so only this
        // pictogram, not that one, is marked changed.
        if (CPictogram* previous = program->GetPictogram()) {
            previous->m_program = nullptr;
        }
        program->SetPictogram(this);
    }
    m_program = program;
    MarkChanged();
}

int CPictogram::IndexInCollection() const {
    const auto& items = m_collection->m_items;
    auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : int(it - items.begin());
}

bool CPictogram::MoveToIndex(int index) {
    int own = IndexInCollection();
    // Inserting in front of itself or in front of its current successor would leave the order
    // unchanged.
    if (own < 0 || index == own || index == own + 1) {
        return false;
    }
    auto& items = m_collection->m_items;
    // Looked up by pointer before the erase below shifts the indices; an index out of range gives
    // null and means "move to the end".
    CPictogram* target = m_collection->Item(index);
    if (target == nullptr && own == int(items.size()) - 1) {
        return false; // already last
    }
    // Example: with [A, B, C, D], A.MoveToIndex(3) erases A to give [B, C, D], then inserts it in
    // front of D, giving [B, C, A, D].
    items.erase(items.begin() + own);
    if (target != nullptr) {
        items.insert(std::find(items.begin(), items.end(), target), this);
    } else {
        items.push_back(this);
    }
    MarkChanged();
    return true;
}

void CPictogram::MarkChanged() {
    m_collection->MarkChanged();
    m_changed = 1;
}

void CPictogram::Delete() {
    if (m_program != nullptr) {
        m_program->SetPictogram(nullptr);
        m_program = nullptr;
    }
    // Kept in a local variable because `this` is destroyed before the collection is marked
    // changed.
    CPictograms* collection = m_collection;
    auto& items = collection->m_items;
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
    delete this;
    collection->MarkChanged();
}

CPictograms::CPictograms(CProgramNodes* document) : m_document(document) {}

CPictograms::~CPictograms() {
    for (CPictogram* pictogram : m_items) {
        // Program links are cleared here without marking anything changed.
        if (pictogram->m_program != nullptr) {
            pictogram->m_program->SetPictogram(nullptr);
        }
        delete pictogram;
    }
}

CPictogram* CPictograms::Item(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return m_items[size_t(index)];
}

CPictogram* CPictograms::NewPictogram() {
    CPictogram* pictogram = new CPictogram(this);
    m_items.push_back(pictogram);
    MarkChanged();
    return pictogram;
}

void CPictograms::DeleteAll() {
    m_document->BeginUpdate();
    // Each Delete removes its own pointer from m_items, so the loop ends once the vector is empty.
    while (!m_items.empty()) {
        m_items.back()->Delete();
    }
    MarkChanged();
    m_document->EndUpdate();
}

void CPictograms::MarkChanged() {
    m_changed = 1;
    m_document->SetModified();
}

// The document's modified state is left as it is.
void CPictograms::ClearChanged() {
    m_changed = 0;
    for (CPictogram* pictogram : m_items) {
        pictogram->ClearChanged();
    }
}
