#pragma once

// A program document: the category tree with its programs and steps, and the pictograms, with
// one modified flag and a change notification grouped by update brackets.

#include "model/category.h"
#include "model/pictogram.h"
#include "model/program.h"
#include "model/step.h"

#include <cstddef>
#include <string>

class CXmlDokument;

// Result codes of LoadFromFile.
enum {
    LOAD_OK = 0,
    LOAD_UNREADABLE = 1,    // empty name, file not opened or not parsed
    LOAD_NOT_PROGRAMS = 2,  // no "Programs" or no "Categories" element, or nested too deeply
    LOAD_WRONG_VERSION = 3, // "version" missing or not "0.1"
};

// Deepest nesting of categories, the root included, that a file may hold. Deeper files are
// refused so that no operation on the tree can exhaust the stack.
constexpr int kMaxCategoryDepth = 1000;

class CProgramNodes {
public:
    // An empty document: a root category with an empty name and its tick set, no pictograms,
    // not modified.
    CProgramNodes();
    // Deletes the tree and the pictograms without sending any notification.
    virtual ~CProgramNodes();

    CProgramNodes(const CProgramNodes&) = delete;
    CProgramNodes& operator=(const CProgramNodes&) = delete;

    // Change notification; does nothing here. Called by SetModified outside update brackets,
    // by the closing of the outermost bracket when the document is modified, and by
    // ClearModified.
    virtual void Changed() {}
    // Hooks of the reader and the writer: phase 0 at the start, 1 for every category, program
    // and pictogram element, 2 at the end. They do nothing here.
    virtual void ReadProgress(int phase) { (void)phase; }
    virtual void WriteProgress(int phase) { (void)phase; }

    CProgramNode* GetRoot() const { return m_root; }
    CPictograms* GetPictograms() const { return m_pictograms; }
    int ProgramCount() const { return m_programCount; }
    int StepCount() const { return m_stepCount; }
    const std::string& FormatVersion() const { return m_version; }

    void BeginUpdate();
    // Closes a bracket; closing the outermost one of a modified document calls Changed().
    void EndUpdate();
    // modified := true; calls Changed() unless a bracket is open.
    void SetModified();
    bool IsModified() const { return m_modified; }
    // Clears the changed flags of every program, step, bar graph and pictogram, clears the
    // modified flag and calls Changed(), also when nothing was modified.
    void ClearModified();
    // Deletes all pictograms and everything below the root; the root and its name stay.
    void Clear();

    // Replaces the contents by the file's and returns LOAD_OK, or returns another LOAD_ code
    // and leaves the document unchanged; LastError() then says why. Files are read within the
    // XML layer's load budget (xml/xmlbudget.h); a file beyond it is LOAD_UNREADABLE.
    int LoadFromFile(const std::string& fileName);
    // The same from an XML text in memory.
    int LoadFromMemory(const char* data, size_t size);
    // Writes the document (only ticked categories and programs when `onlyTicked`) through
    // WriteFileAtomically (util/atomicfile.h); on success clears the modified state and
    // returns true. A failed save returns false, leaves an existing file untouched and the
    // document as modified as it was; LastError() then says why.
    bool SaveToFile(const std::string& fileName, bool onlyTicked);

    // Why the last LoadFromFile, LoadFromMemory or SaveToFile failed, in words for the user:
    // the system's reason ("No space left on device", "Permission denied", "Read-only file
    // system"), "not a regular file", a load budget that the file passes, "not well-formed
    // XML: ...", and so on. Empty after a success. A window shows it beside the file name.
    const std::string& LastError() const { return m_error; }

    // The program found by a "/"-separated path of category names ending in a program name
    // (runs of "/" count as one), or null; an empty path or one ending in "/" finds nothing.
    CProgram* FindProgramByPath(const std::string& path) const;

private:
    friend class CProgram;
    friend class CPodprogram;

    int ReadXml(const CXmlDokument& xml);

    int m_programCount = 0;
    int m_stepCount = 0;
    CProgramNode* m_root = nullptr;
    CPictograms* m_pictograms = nullptr;
    int m_updateCount = 0;
    bool m_modified = false;
    std::string m_version;
    std::string m_error;
};
