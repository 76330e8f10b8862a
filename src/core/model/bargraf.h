#pragma once

// Bar graphs of a step: a labelled scale for one of the step's main parameters (time, chamber
// temperature, core temperature, humidity) with any number of labelled values on it.

#include "xml/xmldocument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPodprogram;
class CPodprogramBarGraf;

// One labelled value of a bar graph, in the unit of the graph's parameter.
class CPodprogramBarGrafValue {
public:
    CPodprogramBarGrafValue(CPodprogramBarGraf* graf, int32_t v, const std::string& n);

    CPodprogramBarGraf* GetGraf() const { return m_graf; }
    int32_t GetV() const { return m_v; }
    const std::string& GetN() const { return m_n; }
    // Store a different value or label and mark the graph modified.
    void SetV(int32_t v);
    void SetN(const std::string& n);
    // Takes the value out of its graph (marking the graph modified) and destroys it.
    void Delete();

private:
    CPodprogramBarGraf* m_graf;
    int32_t m_v;
    std::string m_n;
};

// A bar graph owned by a step. The four kinds differ in the step parameter they belong to and
// in how their scale bounds are limited.
class CPodprogramBarGraf {
public:
    explicit CPodprogramBarGraf(CPodprogram* step);
    virtual ~CPodprogramBarGraf();

    CPodprogramBarGraf(const CPodprogramBarGraf&) = delete;
    CPodprogramBarGraf& operator=(const CPodprogramBarGraf&) = delete;

    // Clears the step's slot for this graph, marks the step changed and destroys the graph.
    virtual void Remove() = 0;
    // Scale bounds, clamped to the parameter's limits for the step's mode and end kind; the
    // other bound follows so that min <= max. Neither marks the graph modified.
    virtual void SetMin(int32_t v);
    virtual void SetMax(int32_t v);
    // The step's current value of the graph's parameter (0 in the base).
    virtual int32_t StepValue() const;
    // Writes v, first clamped into [min, max], into the step (nothing in the base).
    virtual void ApplyToStep(int32_t v);

    CPodprogram* GetStep() const { return m_step; }
    int32_t GetMin() const { return m_min; }
    int32_t GetMax() const { return m_max; }
    const std::string& GetMinCaption() const { return m_minc; }
    const std::string& GetMaxCaption() const { return m_maxc; }
    const std::string& GetName() const { return m_name; }
    // Store a different text and mark the graph modified.
    void SetName(const std::string& name);
    void SetMinCaption(const std::string& text);
    void SetMaxCaption(const std::string& text);

    // Appends a value and marks the graph modified; returns the new value.
    CPodprogramBarGrafValue* AddValue(int32_t v, const std::string& n);
    // Destroys every value, then marks the graph modified.
    void ClearValues();
    int ValueCount() const { return int(m_values.size()); }
    // The value at the index, or null outside 0 .. count - 1.
    CPodprogramBarGrafValue* ValueAt(int index) const;

    // modified := true and the step is marked changed.
    void MarkModified();
    void ClearModified() { m_modified = false; }
    bool IsModified() const { return m_modified; }

    // Makes this graph a copy of `other` (bounds, captions, name, values); nothing for itself.
    void CopyFrom(const CPodprogramBarGraf* other);

    // Appends a "BarGraf" element to `parent`; false only without a parent.
    bool WriteXml(XmlNode* parent) const;
    // Reads a "BarGraf" element into this graph; false when it is not one.
    bool ReadXml(XmlNode* element);

protected:
    // The step's limits of the graph's parameter; false without a step or a limits entry.
    virtual bool ParameterLimits(int32_t& lo, int32_t& hi) const;
    // The step's range through the two limit getters; false without a step or an entry.
    bool StepLimits(int32_t (CPodprogram::*min)() const, int32_t (CPodprogram::*max)() const,
                    int32_t& lo, int32_t& hi) const;
    // The common part of Remove: the step forgets this graph, which is marked modified and
    // destroyed.
    void DetachAndDestroy();

    CPodprogram* m_step;
    bool m_modified = false;
    int32_t m_min = 0;
    int32_t m_max = 0;

private:
    friend class CPodprogramBarGrafValue;

    std::vector<std::unique_ptr<CPodprogramBarGrafValue>> m_values;
    std::string m_minc;
    std::string m_maxc;
    std::string m_name;
};

// Time graph: its minimum is clamped to the step's time limits, its maximum is not.
class CPodprogramBarGrafCas : public CPodprogramBarGraf {
public:
    using CPodprogramBarGraf::CPodprogramBarGraf;
    void Remove() override;
    void SetMin(int32_t v) override;
    void SetMax(int32_t v) override;
    int32_t StepValue() const override;
    void ApplyToStep(int32_t v) override;

protected:
    bool ParameterLimits(int32_t& lo, int32_t& hi) const override;
};

// Chamber-temperature graph.
class CPodprogramBarGrafTeplota : public CPodprogramBarGraf {
public:
    using CPodprogramBarGraf::CPodprogramBarGraf;
    void Remove() override;
    int32_t StepValue() const override; // the step's DerivedChamberT
    // Also closes an open flap unless v is above 200 degrees.
    void ApplyToStep(int32_t v) override;

protected:
    bool ParameterLimits(int32_t& lo, int32_t& hi) const override;
};

// Core-temperature graph.
class CPodprogramBarGrafJehla : public CPodprogramBarGraf {
public:
    using CPodprogramBarGraf::CPodprogramBarGraf;
    void Remove() override;
    int32_t StepValue() const override;
    // Also sets a preceding core-probe step's core temperature to v - 10 and raises the
    // chamber temperature to v + 15 when it is below v - 15.
    void ApplyToStep(int32_t v) override;

protected:
    bool ParameterLimits(int32_t& lo, int32_t& hi) const override;
};

// Humidity graph.
class CPodprogramBarGrafVlhkost : public CPodprogramBarGraf {
public:
    using CPodprogramBarGraf::CPodprogramBarGraf;
    void Remove() override;
    int32_t StepValue() const override;
    void ApplyToStep(int32_t v) override;

protected:
    bool ParameterLimits(int32_t& lo, int32_t& hi) const override;
};
