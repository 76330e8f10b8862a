#pragma once

// A category of a program document: a named node with ordered sub-categories and programs.

#include "model/nodetype.h"
#include "xml/xmldocument.h"

#include <string>

class CProgram;
class CProgramNodes;

class CProgramNode : public CNodeType {
public:
    // An empty category of the document, not yet linked anywhere.
    explicit CProgramNode(CProgramNodes* document);
    // Unlinks the category from its parent and deletes everything below it.
    ~CProgramNode() override;

    CProgramNodes* GetDocument() const { return m_document; }
    const std::string& GetName() const { return m_name; }
    // Stores the name without leading and trailing blanks, tabs, CRs and LFs, and marks the
    // document modified; an empty result or the current name changes nothing.
    void SetName(const std::string& name);

    // The names of the categories from the top one below the root down to this one, joined by
    // "/"; empty for the root.
    std::string GetPath() const;

    CProgramNode* GetParent() const { return m_parent; }
    CProgramNode* GetFirstChild() const { return m_firstChild; }
    CProgramNode* GetNext() const { return m_next; }
    CProgramNode* GetPrev() const { return m_prev; }
    CProgram* GetFirstProgram() const { return m_firstProgram; }

    // Appends an empty sub-category and marks the document modified.
    CProgramNode* AddCategory();
    // Appends an empty program of kind NODE_PROGRAM or NODE_RACK_TIMING (null for another
    // kind) and marks the document modified.
    CProgram* AddProgram(uint8_t kind);
    // The first direct sub-category or program with exactly this name, or null.
    CProgramNode* FindCategory(const std::string& name) const;
    CProgram* FindProgram(const std::string& name) const;

    // Delete all sub-categories (with everything below them) or all programs, last first,
    // then mark the document modified.
    void DeleteCategories();
    void DeletePrograms();
    void ClearContents();
    // Unlinks and destroys the category with everything below it. The root of a document
    // only loses its contents, since the document keeps it for its whole life.
    void Delete();

    // Appends the category to `target`'s sub-categories, possibly in another document. False
    // for null, the current parent, the category itself, a target inside its own subtree, and
    // for a root category.
    bool MoveTo(CProgramNode* target);
    // Swap with the previous or next sibling; false at the end of the list.
    bool MoveUp();
    bool MoveDown();
    // Makes this category a copy of `source`: its name (by the naming rule), sub-categories
    // and programs. Copying a category onto itself does nothing; a source that contains this
    // category or lies inside it is copied as it was before the copy began.
    void CopyFrom(const CProgramNode* source);

    bool GetTick() const { return m_tick; }
    // Stores the tick; when recursive, also in every category and program below.
    void SetTick(bool value, bool recursive);

    // Appends a "Category" element (or, when only ticked nodes are written and this category
    // is not ticked, just its contents) to `parent`; false without a parent.
    bool WriteXml(XmlNode* parent, bool onlyTicked) const;
    // Reads a "Category" element, replacing the contents; false for any other node. The caller
    // bounds the nesting depth of the element.
    bool ReadXml(XmlNode* element);

private:
    friend class CProgram;
    friend class CProgramNodes;
    friend struct SiblingList;

    void AppendChild(CProgramNode* child);
    void UnlinkChild(CProgramNode* child);
    void AppendProgram(CProgram* program);
    void UnlinkProgram(CProgram* program);
    bool IsInside(const CProgramNode* ancestor) const;

    CProgramNodes* m_document;
    CProgramNode* m_parent = nullptr;
    CProgramNode* m_firstChild = nullptr;
    CProgramNode* m_lastChild = nullptr;
    CProgramNode* m_next = nullptr;
    CProgramNode* m_prev = nullptr;
    CProgram* m_firstProgram = nullptr;
    CProgram* m_lastProgram = nullptr;
    std::string m_name;
    bool m_tick = false;
};
