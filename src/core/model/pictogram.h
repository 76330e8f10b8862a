#pragma once

// Pictograms: small pictures that programs of a document can show, kept as raw pixels or PNG
// bytes in one ordered collection owned by the document.

#include "xml/xmldocument.h"

#include <cstdint>
#include <vector>

class CPictograms;
class CProgram;
class CProgramNodes;

// Storage kinds of a picture.
enum : uint8_t {
    PICTOGRAM_RAW = 0,
    PICTOGRAM_PNG = 1,
};

// Byte count of a raw picture of the given size, or -1 when a dimension is not positive or
// the count does not fit the picture's 32-bit size.
int64_t RawImageSize(int64_t width, int64_t height, int64_t bytesPerPixel);

class CPictogram {
public:
    explicit CPictogram(CPictograms* collection);

    CPictogram(const CPictogram&) = delete;
    CPictogram& operator=(const CPictogram&) = delete;

    CPictograms* GetCollection() const { return m_collection; }
    uint8_t GetRepresentation() const { return m_representation; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetBytesPerPixel() const { return m_bytesPerPixel; }
    uint32_t GetRedMask() const { return m_redMask; }
    uint32_t GetGreenMask() const { return m_greenMask; }
    uint32_t GetBlueMask() const { return m_blueMask; }
    uint32_t GetAlphaMask() const { return m_alphaMask; }
    // The pixels or PNG bytes, and their count (0 when the pictogram has no picture).
    const uint8_t* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    int32_t GetSize() const { return int32_t(m_data.size()); }
    bool HasImage() const { return !m_data.empty(); }

    // Stores a copy of width * height * bytesPerPixel bytes of `pixels` as a raw picture with
    // the given masks and marks the pictogram changed. Nothing for null pixels or a size that
    // RawImageSize refuses.
    void SetRawImage(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel,
                     uint32_t redMask, uint32_t greenMask, uint32_t blueMask, uint32_t alphaMask);
    // Stores a copy of `size` PNG bytes and marks the pictogram changed; nothing for null bytes
    // or a size below 1.
    void SetPngImage(const uint8_t* bytes, int32_t size);
    // Releases the picture.
    void ClearImage() { m_data.clear(); }
    // Copies the other pictogram's picture (raw or PNG); nothing for itself.
    void CopyImageFrom(const CPictogram* other);

    CProgram* GetProgram() const { return m_program; }
    // Links the pictogram and the program both ways: the pictogram's old program and the
    // program's old pictogram lose their links. Null unlinks. Marks the pictogram changed
    // unless it was already linked to that program.
    void SetProgramLink(CProgram* program);

    // Position in the collection, or -1.
    int IndexInCollection() const;
    // Moves the pictogram in front of the one now at `index` (to the end when there is none).
    // False, and nothing changes, when that leaves the order as it is.
    bool MoveToIndex(int index);

    // Marks the pictogram and its collection changed and the document modified.
    void MarkChanged();
    bool IsChanged() const { return m_changed != 0; }
    void ClearChanged() { m_changed = 0; }

    // Unlinks the program, removes the pictogram from its collection (marked changed) and
    // destroys it.
    void Delete();

    // Appends a "Pictogram" element for a pictogram linked to a program (and, when only ticked
    // programs are written, a ticked one); false when nothing was written.
    bool WriteXml(XmlNode* parent, bool onlyTicked) const;
    // Reads a "Pictogram" element: the program link by path and the picture. A picture that
    // cannot be decoded or whose size does not match is left out. False for any other node.
    bool ReadXml(XmlNode* element);

private:
    friend class CPictograms;
    ~CPictogram() = default;

    CPictograms* m_collection;
    uint8_t m_representation = PICTOGRAM_RAW;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint8_t> m_data;
    int32_t m_bytesPerPixel = 4;
    uint32_t m_redMask = 0x00FF0000u;
    uint32_t m_greenMask = 0x0000FF00u;
    uint32_t m_blueMask = 0x000000FFu;
    uint32_t m_alphaMask = 0xFF000000u;
    CProgram* m_program = nullptr;
    uint8_t m_changed = 0;
};

class CPictograms {
public:
    explicit CPictograms(CProgramNodes* document);
    // Destroys the pictograms without notifications.
    ~CPictograms();

    CPictograms(const CPictograms&) = delete;
    CPictograms& operator=(const CPictograms&) = delete;

    CProgramNodes* GetDocument() const { return m_document; }
    int Count() const { return int(m_items.size()); }
    // The pictogram at the index, or null when out of range.
    CPictogram* Item(int index) const;
    // Appends a pictogram without picture or program and marks the collection changed.
    CPictogram* NewPictogram();
    // Deletes every pictogram, last first, then marks the collection changed.
    void DeleteAll();

    // Sets the changed flag and marks the document modified.
    void MarkChanged();
    bool IsChanged() const { return m_changed != 0; }
    // Clears the changed flags of the collection and of every pictogram.
    void ClearChanged();

    // Appends a "Pictograms" element with the pictograms that are linked to programs; false
    // without a parent.
    bool WriteXml(XmlNode* parent, bool onlyTicked) const;
    // Replaces the collection by the "Pictogram" elements of a "Pictograms" element; false
    // for any other node.
    bool ReadXml(XmlNode* element);

private:
    friend class CPictogram;

    CProgramNodes* m_document;
    uint8_t m_changed = 0;
    std::vector<CPictogram*> m_items;
};
