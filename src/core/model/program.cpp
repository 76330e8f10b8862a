/*
 * Implements a program: a named node in a category that owns a doubly linked list of steps, from
 * m_firstStep to m_lastStep, kept in order through SiblingList. The constructor and destructor
 * keep the document's program count up to date, and each edit marks the program changed and the
 * document modified. Deleting and moving are enclosed in the document's BeginUpdate and EndUpdate.
 * MoveTo into another document calls Rehome, which moves the program and step counters, points the
 * steps at the new document and recreates the pictogram there.
 */
#include "model/program.h"

#include "model/category.h"
#include "model/document.h"
#include "model/pictogram.h"
#include "model/siblinglist.h"
#include "model/step.h"

#include <vector>

CProgram::CProgram(CProgramNodes* document, uint8_t kind) : CNodeType(kind), m_document(document) {
    ++m_document->m_programCount;
}

CProgram::~CProgram() {
    if (m_category != nullptr) {
        m_category->UnlinkProgram(this);
    }
    --m_document->m_programCount;
    if (m_pictogram != nullptr) {
        // SetProgramLink(nullptr) calls back into this program's SetPictogram while the object
        // still exists, and marks the pictogram changed.
        m_pictogram->SetProgramLink(nullptr);
    }
    m_document->SetModified();
    while (m_lastStep != nullptr) {
        delete m_lastStep;
    }
}

void CProgram::Delete() {
    // Kept in a local variable because m_document cannot be read after `delete this`.
    CProgramNodes* document = m_document;
    document->BeginUpdate();
    delete this;
    document->EndUpdate();
}

void CProgram::SetName(const std::string& name) {
    std::string trimmed = TrimNodeName(name);
    if (trimmed.empty() || trimmed == m_name) {
        return;
    }
    m_name = std::move(trimmed);
    MarkChanged();
}

std::string CProgram::GetPath() const {
    std::string path = m_category != nullptr ? m_category->GetPath() : std::string();
    // Example: a category path "Meat/Beef" and the name "Roast" give "Meat/Beef/Roast"; an empty
    // category path gives just "Roast".
    return path.empty() ? m_name : path + '/' + m_name;
}

void CProgram::SetFavourite(bool value) {
    if (value != m_favourite) {
        m_favourite = value;
        MarkChanged();
    }
}

void CProgram::SetComment(const std::string& text) {
    if (text != m_comment) {
        m_comment = text;
        MarkChanged();
    }
}

CPodprogram* CProgram::GetStep(int index) const {
    if (index < 0) {
        return nullptr;
    }
    CPodprogram* step = m_firstStep;
    // Walks the list from the start, so an index past the last step runs off the end and returns
    // null.
    for (; step != nullptr && index > 0; --index) {
        step = step->m_next;
    }
    return step;
}

int CProgram::StepCount() const {
    int count = 0;
    for (const CPodprogram* step = m_firstStep; step != nullptr; step = step->m_next) {
        ++count;
    }
    return count;
}

void CProgram::LinkStepBefore(CPodprogram* step, CPodprogram* before) {
    step->m_program = this;
    // A null `before` appends, which is how AddStep uses it.
    SiblingList::InsertBefore(m_firstStep, m_lastStep, step, before);
}

void CProgram::UnlinkStep(CPodprogram* step) {
    SiblingList::Remove(m_firstStep, m_lastStep, step);
    step->m_program = nullptr;
}

CPodprogram* CProgram::AddStep() {
    CPodprogram* step = new CPodprogram(m_document);
    LinkStepBefore(step, nullptr);
    MarkChanged();
    return step;
}

CPodprogram* CProgram::InsertStep(int index) {
    CPodprogram* before = GetStep(index);
    // An index without a step returns null, so this cannot append; AddStep does that.
    if (before == nullptr) {
        return nullptr;
    }
    CPodprogram* step = new CPodprogram(m_document);
    LinkStepBefore(step, before);
    // Preheat cooling belongs to the first step of a run, so it moves to the new step.
    if (before->GetPreheatCool()) {
        step->SetPreheatCool(true);
        before->SetPreheatCool(false);
    }
    MarkChanged();
    return step;
}

void CProgram::DeleteSteps() {
    m_document->BeginUpdate();
    while (m_lastStep != nullptr) {
        m_lastStep->Delete();
    }
    m_document->EndUpdate();
}

void CProgram::Rehome(CProgramNodes* target) {
    CProgramNodes* source = m_document;
    int steps = StepCount();
    --source->m_programCount;
    // Example: moving a program with 3 steps lowers the source's counts by 1 program and 3 steps
    // and raises the target's by the same amounts.
    source->m_stepCount -= steps;
    ++target->m_programCount;
    target->m_stepCount += steps;
    m_document = target;
    for (CPodprogram* step = m_firstStep; step != nullptr; step = step->m_next) {
        step->m_document = target;
    }
    if (CPictogram* old = m_pictogram) {
        // The picture goes with the program; the old pictogram leaves the old document.
        if (CPictograms* pictograms = target->GetPictograms()) {
            CPictogram* copy = pictograms->NewPictogram();
            copy->CopyImageFrom(old);
            // Linking the copy first clears the old pictogram's back-pointer, so old->Delete below
            // leaves this program's new link in place.
            copy->SetProgramLink(this);
        }
        old->Delete();
    }
}

bool CProgram::MoveTo(CProgramNode* category) {
    if (category == nullptr || category == m_category) {
        return false;
    }
    CProgramNodes* oldDocument = m_document;
    CProgramNodes* newDocument = category->GetDocument();
    // Both documents enter an update before any link changes and leave it in reverse order; when
    // they are the same document, each call simply runs twice.
    oldDocument->BeginUpdate();
    newDocument->BeginUpdate();
    if (m_category != nullptr) {
        m_category->UnlinkProgram(this);
    }
    category->AppendProgram(this);
    if (newDocument != oldDocument) {
        Rehome(newDocument);
        // The document that lost the program has changed as well.
        oldDocument->SetModified();
    }
    // Called after Rehome, so m_document is already the new document, and that is the one marked
    // modified.
    MarkChanged();
    newDocument->EndUpdate();
    oldDocument->EndUpdate();
    return true;
}

void CProgram::CopyFrom(const CProgram* source) {
    // The Equals check skips the rebuild when the programs already match, so nothing is marked
    // changed in that case.
    if (source == nullptr || source == this || Equals(source)) {
        return;
    }
    // The kind is assigned directly and marks nothing by itself.
    m_kind = source->m_kind;
    // SetName trims the name and skips an empty or unchanged result, so a source name that trims
    // to empty leaves this program's name as it was.
    SetName(source->m_name);
    m_document->BeginUpdate();
    DeleteSteps();
    for (const CPodprogram* step = source->m_firstStep; step != nullptr; step = step->m_next) {
        AddStep()->CopyFrom(step);
    }
    m_document->EndUpdate();
}

bool CProgram::Equals(const CProgram* other) const {
    if (other == this) {
        return true;
    }
    if (other == nullptr || other->m_kind != m_kind || other->m_name != m_name) {
        return false;
    }
    const CPodprogram* a = m_firstStep;
    const CPodprogram* b = other->m_firstStep;
    for (; a != nullptr && b != nullptr; a = a->m_next, b = b->m_next) {
        if (!a->Equals(b)) {
            return false;
        }
    }
    // Lists of different lengths fail here: for example, 2 steps against 3 leave `b` on the third
    // step.
    return a == nullptr && b == nullptr;
}

void CProgram::MarkChanged() {
    m_changed = true;
    m_document->SetModified();
}

void CProgram::ClearChanged() {
    m_changed = false;
    // The document's modified state is left as it is.
    for (CPodprogram* step = m_firstStep; step != nullptr; step = step->m_next) {
        step->ClearChanged();
    }
}
