#pragma once

// Common base of the objects of a program document's tree, and the name rule they share.

#include <cstdint>
#include <string>

enum : uint8_t {
    NODE_CATEGORY = 1,
    NODE_PROGRAM = 2,
    NODE_RACK_TIMING = 3,
};

// A category or a program. The kind tells them apart where only a tree object is at hand.
class CNodeType {
public:
    explicit CNodeType(uint8_t kind) : m_kind(kind) {}
    virtual ~CNodeType() = default;

    CNodeType(const CNodeType&) = delete;
    CNodeType& operator=(const CNodeType&) = delete;

    uint8_t GetKind() const { return m_kind; }

protected:
    uint8_t m_kind;
};

// The name with leading and trailing blanks, tabs, CRs and LFs removed. Categories and programs
// store a new name only when this result is neither empty nor equal to the current name.
std::string TrimNodeName(const std::string& name);
