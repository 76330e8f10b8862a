// Writes a large, realistic HACCP record file: one report per cooking run, as an oven appends
// them over the years. Each run has steps (a set-values line each, of several termination
// kinds), temperatures every 10 to 60 seconds, door openings, one of the end kinds, and the
// energy and Verdaro lines (sometimes missing). Lines end in CR LF.
//
// Runs come in the shapes real ovens write, chosen with --shape (a comma-separated list; a
// length and any of the others combine, say --shape=long,flaky):
//   typical  one to four steps of 5 to 40 minutes, probes plugged in for the whole run or not
//   short    a few minutes, some stopped before their first temperature line
//   long     overnight roasting and cook & hold: 6 to 14 hours in many steps
//   days     runs of one to three days (elapsed hours past 24), days to weeks apart
//   absent   a probe absent for the whole run: "---" in its field, or no third field at all
//   flaky    a probe that drops in and out between readings ("---" for a reading or a few)
//   err      "Err" readings: a sensor failing now and then, sometimes for minutes
//   doors    the door opened every few minutes, temperatures read while it stands open
// Without --shape every run draws its own shape, so one file mixes them all.
//
// Usage: gen_haccp [--shape=NAME[,NAME...]] OUT [MEGABYTES=100] [SEED=1]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char* const kPrograms[] = {"Roast pork",
                                 "Bread rolls",
                                 "Salmon fillet",
                                 "Steamed vegetables",
                                 "Chicken legs",
                                 "Beef overnight",
                                 "Croissants",
                                 "Sv\xC3\xAD\xC4\x8Dkov\xC3\xA1",
                                 "Lasagne",
                                 "Dampfnudeln",
                                 "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                 "e"};
const char* const kTerminations[] = {"time",         "deltaT",       "cook & hold",
                                     "core probe 1", "core probe 2", "injection",
                                     "pause",        "rack timing",  "preheating"};
const char* const kModes[] = {"hot air", "combi", "steam"};
const char* const kEnds[] = {"Stopped", "Finished", "Stopped by user", "Stopped by error"};
const char* const kDegrees = "\xC2\xB0"
                             "C";

enum class ELength { Typical, Short, Long, Days };

// What one run looks like.
struct SShape {
    ELength length = ELength::Typical;
    bool absent = false;
    bool flaky = false;
    bool err = false;
    bool doors = false;
};

// Parses a --shape list; false on an unknown name.
bool ParseShape(const char* list, SShape& shape) {
    std::string names(list);
    size_t start = 0;
    while (start <= names.size()) {
        const size_t comma = std::min(names.find(',', start), names.size());
        const std::string name = names.substr(start, comma - start);
        if (name == "typical") {
            shape.length = ELength::Typical;
        } else if (name == "short") {
            shape.length = ELength::Short;
        } else if (name == "long") {
            shape.length = ELength::Long;
        } else if (name == "days") {
            shape.length = ELength::Days;
        } else if (name == "absent") {
            shape.absent = true;
        } else if (name == "flaky") {
            shape.flaky = true;
        } else if (name == "err") {
            shape.err = true;
        } else if (name == "doors") {
            shape.doors = true;
        } else {
            return false;
        }
        start = comma + 1;
    }
    return true;
}

// One temperature channel of a run: its value and whether its field reads a number, "---",
// "Err" or is not written at all.
struct SChannel {
    double value = 0;
    bool plugged = true; // "---" for the whole run otherwise
    bool written = true; // the third field may be left out
    bool flaky = false;
    bool failing = false;
    int outage = 0; // readings left that read "---" (flaky) or "Err" (failing)
    bool outageErr = false;
};

class CGenerator {
public:
    CGenerator(FILE* out, unsigned seed, const SShape* fixed)
        : m_out(out), m_random(seed), m_fixed(fixed) {}

    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }

    void Line(const char* format, auto... args) {
        std::fprintf(m_out, format, args...);
        std::fputs("\r\n", m_out);
    }

    void Clock(int t, char* text, size_t size) {
        std::snprintf(text, size, "%d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
    }

    // A shape for the next run of a mixed file: mostly typical runs, the others now and then.
    SShape MixedShape() {
        SShape shape;
        const int length = Uniform(0, 99);
        shape.length = length < 60   ? ELength::Typical
                       : length < 80 ? ELength::Short
                       : length < 96 ? ELength::Long
                                     : ELength::Days;
        const int probes = Uniform(0, 99);
        shape.absent = probes < 15;
        shape.flaky = probes >= 15 && probes < 30;
        shape.err = probes >= 30 && probes < 38;
        shape.doors = Chance(0.15);
        return shape;
    }

    // The text of one temperature field, without the blank before the second and third.
    std::string Field(SChannel& channel) {
        char text[32];
        bool missing = !channel.plugged;
        bool error = false;
        if (!missing && channel.outage > 0) {
            --channel.outage;
            missing = !channel.outageErr;
            error = channel.outageErr;
        } else if (!missing && channel.flaky && Chance(0.08)) {
            // A loose probe: out for a reading or a few, then back.
            channel.outage = Uniform(0, 2);
            channel.outageErr = false;
            missing = true;
        } else if (!missing && channel.failing && Chance(0.02)) {
            channel.outage = Chance(0.2) ? Uniform(5, 40) : 0;
            channel.outageErr = true;
            error = true;
        } else if (!missing && Chance(0.0005)) {
            error = true;
        }
        if (error) {
            std::snprintf(text, sizeof text, "Err%s", kDegrees);
        } else if (missing) {
            std::snprintf(text, sizeof text, "---%s", kDegrees);
        } else {
            std::snprintf(text, sizeof text, "%.1f%s", channel.value, kDegrees);
        }
        return text;
    }

    void TemperatureLine(int t, SChannel (&channels)[3]) {
        char clock[32];
        Clock(t, clock, sizeof clock);
        const std::string oven = Field(channels[0]);
        const std::string core1 = Field(channels[1]);
        if (channels[2].written) {
            const std::string core2 = Field(channels[2]);
            Line("%s  %s %s %s", clock, oven.c_str(), core1.c_str(), core2.c_str());
        } else {
            Line("%s  %s %s", clock, oven.c_str(), core1.c_str());
        }
    }

    void Report() {
        const SShape shape = m_fixed != nullptr ? *m_fixed : MixedShape();
        if (shape.length == ELength::Days) {
            // An oven used now and then: days to weeks since the last run.
            m_minuteOfDay += Uniform(1, 20) * 24 * 60 + Uniform(0, 600);
        } else {
            // One to three runs a day on an oven of a busy kitchen.
            m_minuteOfDay += Uniform(20, 300);
        }
        while (m_minuteOfDay >= 24 * 60) {
            m_minuteOfDay -= 24 * 60;
            NextDay();
        }
        Line("HACCP data report");
        Line("Date:%s %02d %d", kMonths[m_month], m_day + 1, m_year);
        Line("Time:%02d:%02d:%02d", m_minuteOfDay / 60, m_minuteOfDay % 60, Uniform(0, 59));
        Line("Program name:%s", kPrograms[Uniform(0, std::size(kPrograms) - 1)]);

        SChannel channels[3];
        channels[0].value = Uniform(18, 30);
        channels[1].value = Uniform(3, 8);
        channels[2].value = channels[1].value + 0.5;
        channels[1].plugged = Chance(0.6);
        channels[2].plugged = channels[1].plugged && Chance(0.2);
        if (shape.absent) {
            // A probe left out for the whole run, or an oven that writes no third field.
            switch (Uniform(0, 3)) {
            case 0:
                channels[1].plugged = channels[2].plugged = false;
                break;
            case 1:
                channels[1].plugged = true;
                channels[2].plugged = false;
                break;
            case 2:
                channels[1].plugged = true;
                channels[2].written = false;
                break;
            default:
                channels[1].plugged = channels[2].plugged = false;
                channels[2].written = false;
                break;
            }
        }
        if (shape.flaky) {
            // Usually the second probe, whose plug sits loosest.
            const int loose = Chance(0.7) ? 2 : 1;
            channels[loose].plugged = channels[loose].written = true;
            channels[1].plugged = true;
            channels[loose].flaky = true;
        }
        if (shape.err) {
            channels[Uniform(0, 2)].failing = true;
        }
        const bool probe = channels[1].plugged;
        const bool probe2 = channels[2].plugged && channels[2].written;

        int steps = Uniform(1, 4);
        int lowMinutes = 5;
        int highMinutes = 40;
        switch (shape.length) {
        case ELength::Typical:
            break;
        case ELength::Short:
            steps = 1;
            lowMinutes = 0;
            highMinutes = 8;
            break;
        case ELength::Long:
            steps = Uniform(3, 8);
            lowMinutes = 50;
            highMinutes = 150;
            break;
        case ELength::Days:
            steps = Uniform(2, 5);
            lowMinutes = 8 * 60;
            highMinutes = 24 * 60;
            break;
        }
        int t = 0;
        char clock[32];
        char duration[32];
        for (int step = 0; step < steps; ++step) {
            int termination = probe ? (Chance(0.5) ? 3 : Uniform(0, 8)) : Uniform(0, 8);
            if (termination == 4 && !probe2) {
                termination = 0;
            }
            int mode = Uniform(0, 2);
            int target = mode == 2 ? 100 : Uniform(60, 250);
            if (shape.length == ELength::Long || shape.length == ELength::Days) {
                target = Uniform(60, 140); // slow roasting, holding
            }
            const int length = Uniform(lowMinutes * 60, highMinutes * 60 + 59);
            std::string values = std::string("Termination by=") + kTerminations[termination] +
                                 " Mode=" + kModes[mode];
            char part[96];
            if (mode == 1) {
                std::snprintf(part, sizeof part, " Humidity=%d%%", Uniform(1, 10) * 10);
                values += part;
            }
            std::snprintf(part, sizeof part, " Chamber temp=%d%s", target, kDegrees);
            values += part;
            if (termination == 3 || termination == 4 || termination == 2) {
                std::snprintf(part, sizeof part, " Core probe 1=%d%s", Uniform(55, 90), kDegrees);
                values += part;
            } else if (termination == 1) {
                std::snprintf(part, sizeof part, " DeltaT=%d%s", Uniform(20, 60), kDegrees);
                values += part;
            } else {
                Clock(length, duration, sizeof duration);
                values += std::string(" Time=") + duration;
            }
            std::snprintf(part, sizeof part, " Fan speed=%d Flap=%s E/2=%s", Uniform(1, 5),
                          Chance(0.3) ? "yes" : "no", Chance(0.1) ? "yes" : "no");
            values += part;
            Clock(t, clock, sizeof clock);
            Line("%s  %s", clock, values.c_str());

            // Door openings: now and then, or every few minutes (loading trays, basting).
            int nextDoor = shape.doors ? t + Uniform(60, 300) : -1;
            for (int end = t + length; t < end;) {
                t += Uniform(10, 60);
                auto& [oven, core1, core2] = channels;
                oven.value += (target - oven.value) * 0.08 + Uniform(-10, 10) / 10.0;
                core1.value += (oven.value - core1.value) * 0.01;
                core2.value += (oven.value - core2.value) * 0.009;
                if (shape.doors && t >= nextDoor) {
                    Clock(t, clock, sizeof clock);
                    Line("%s  Door open", clock);
                    const int closing = t + Uniform(5, 60);
                    while (t + 20 < closing) {
                        t += Uniform(10, 20);
                        oven.value -= Uniform(5, 20);
                        TemperatureLine(t, channels);
                    }
                    t = std::max(t, closing);
                    Clock(t, clock, sizeof clock);
                    Line("%s  Door closed", clock);
                    nextDoor = t + Uniform(60, 300);
                    continue;
                }
                if (!shape.doors && Chance(0.01)) {
                    Clock(t, clock, sizeof clock);
                    Line("%s  Door open", clock);
                    t += Uniform(5, 90);
                    oven.value -= Uniform(10, 40);
                    Clock(t, clock, sizeof clock);
                    Line("%s  Door closed", clock);
                    continue;
                }
                TemperatureLine(t, channels);
            }
        }
        int end = Chance(0.8) ? 1 : Uniform(0, 3);
        if (shape.length == ELength::Short && Chance(0.3)) {
            end = 2; // stopped by the user soon after starting
        }
        Clock(t, clock, sizeof clock);
        Line("%s  %s", clock, kEnds[end]);
        if (Chance(0.97)) {
            Line("Energy consumption:%.2fkWh", t / 3600.0 * Uniform(30, 120) / 10.0);
        }
        if (Chance(0.95)) {
            Line("Cooking in Verdaro:%d%%", Uniform(0, 60));
        }
        m_minuteOfDay += t / 60;
    }

private:
    void NextDay() {
        int days = kMonthDays[m_month] + (m_month == 1 && m_year % 4 == 0 ? 1 : 0);
        if (++m_day == days) {
            m_day = 0;
            if (++m_month == 12) {
                m_month = 0;
                ++m_year;
            }
        }
    }

    FILE* m_out;
    std::mt19937 m_random;
    const SShape* m_fixed;
    int m_year = 2009;
    int m_month = 2;
    int m_day = 13;
    int m_minuteOfDay = 6 * 60;
};

} // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: gen_haccp [--shape=NAME[,NAME...]] OUT [MEGABYTES=100] [SEED=1]\n"
                        "shapes: typical short long days absent flaky err doors\n";
    SShape shape;
    bool fixed = false;
    const char* arguments[3] = {};
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--shape=", 8) == 0) {
            if (!ParseShape(argv[i] + 8, shape)) {
                std::fputs(usage, stderr);
                return 64;
            }
            fixed = true;
        } else if (count < 3 && argv[i][0] != '-') {
            arguments[count++] = argv[i];
        } else {
            std::fputs(usage, stderr);
            return 64;
        }
    }
    if (count < 1) {
        std::fputs(usage, stderr);
        return 64;
    }
    const long megabytes = count > 1 ? std::atol(arguments[1]) : 100;
    const unsigned seed = count > 2 ? unsigned(std::atol(arguments[2])) : 1u;
    FILE* out = std::fopen(arguments[0], "wb");
    if (out == nullptr) {
        std::perror(arguments[0]);
        return 1;
    }
    static char buffer[1 << 20];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    CGenerator generator(out, seed, fixed ? &shape : nullptr);
    const long target = megabytes * 1024 * 1024;
    while (std::ftell(out) < target) {
        generator.Report();
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
