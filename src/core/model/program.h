#pragma once

// A cooking program (or rack-timing program) of a category: a named, ordered list of steps.

#include "model/nodetype.h"
#include "xml/xmldocument.h"

#include <string>

class CPictogram;
class CPodprogram;
class CProgramNode;
class CProgramNodes;

class CProgram : public CNodeType {
public:
    // An empty program of kind NODE_PROGRAM or NODE_RACK_TIMING, counted in the document's
    // program count. Categories create programs with AddProgram.
    CProgram(CProgramNodes* document, uint8_t kind);
    // Unlinks the program from its category, lowers the document's program count, detaches
    // its pictogram (which stays in the document), marks the document modified and deletes
    // the steps.
    ~CProgram() override;

    CProgramNodes* GetDocument() const { return m_document; }
    const std::string& GetName() const { return m_name; }
    // Stores the name without leading and trailing blanks, tabs, CRs and LFs, and marks the
    // program changed; an empty result or the current name changes nothing.
    void SetName(const std::string& name);
    // The names of the enclosing categories below the root and the program's name, joined
    // by "/".
    std::string GetPath() const;

    CProgramNode* GetCategory() const { return m_category; }
    CProgram* GetNext() const { return m_next; }
    CProgram* GetPrev() const { return m_prev; }

    bool GetFavourite() const { return m_favourite; }
    void SetFavourite(bool value); // a different value marks the program changed
    bool GetTick() const { return m_tick; }
    void SetTick(bool value) { m_tick = value; } // not part of the file; marks nothing
    const std::string& GetComment() const { return m_comment; }
    void SetComment(const std::string& text); // a different text marks the program changed
    // Plain link; CPictogram::SetProgramLink keeps both directions consistent.
    CPictogram* GetPictogram() const { return m_pictogram; }
    void SetPictogram(CPictogram* pictogram) { m_pictogram = pictogram; }

    CPodprogram* GetFirstStep() const { return m_firstStep; }
    // The step at the index, or null outside 0 .. StepCount() - 1.
    CPodprogram* GetStep(int index) const;
    int StepCount() const;
    bool HasNoSteps() const { return m_firstStep == nullptr; }
    // Appends a step with the default values and marks the program changed.
    CPodprogram* AddStep();
    // Inserts a new step before the step at the index (null for an index without a step). When
    // the following step has preheat cooling, the flag moves to the new step.
    CPodprogram* InsertStep(int index);
    // Deletes all steps, last first.
    void DeleteSteps();

    // Appends the program to another category, possibly of another document (counters, steps
    // and pictogram follow). False for null or the program's own category.
    bool MoveTo(CProgramNode* category);
    // Takes the source's kind, name (by the naming rule) and copies of its steps; nothing when
    // the source is this program or equal to it. Favourite, comment, tick and pictogram are
    // not copied.
    void CopyFrom(const CProgram* source);
    // Same object, or same kind, name and pairwise equal steps.
    bool Equals(const CProgram* other) const;

    // changed := true and the document is marked modified.
    void MarkChanged();
    // Clears the changed flags of the program, its steps and their bar graphs.
    void ClearChanged();
    bool IsChanged() const { return m_changed; }

    // Deletes the program (see the destructor) with one change notification.
    void Delete();

    // Appends a "Program" or "RackTiming" element; false without a parent or for another kind.
    bool WriteXml(XmlNode* parent) const;
    // Reads a "Program" or "RackTiming" element; false for any other node.
    bool ReadXml(XmlNode* element);

private:
    friend class CProgramNode;
    friend class CPodprogram;
    friend struct SiblingList;

    void LinkStepBefore(CPodprogram* step, CPodprogram* before);
    void UnlinkStep(CPodprogram* step);
    // Makes the program and its steps part of `target`, moving the counters and the pictogram.
    void Rehome(CProgramNodes* target);

    CProgramNodes* m_document;
    CProgramNode* m_category = nullptr;
    CPictogram* m_pictogram = nullptr;
    CProgram* m_next = nullptr;
    CProgram* m_prev = nullptr;
    bool m_changed = false;
    std::string m_name;
    bool m_favourite = false;
    bool m_tick = false;
    std::string m_comment;
    CPodprogram* m_firstStep = nullptr;
    CPodprogram* m_lastStep = nullptr;
};
