// Writes a large, realistic HACCP record file: one report per cooking run, as an oven appends
// them over the years. Each run has one to four steps (a set-values line each, of several
// termination kinds), temperatures every 10 to 60 seconds, door openings, one of the end
// kinds, and the energy and Verdaro lines (sometimes missing). Lines end in CR LF.
//
// Usage: gen_haccp OUT [MEGABYTES=100] [SEED=1]

#include <cstdio>
#include <cstdlib>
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

class CGenerator {
public:
    CGenerator(FILE* out, unsigned seed) : m_out(out), m_random(seed) {}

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

    // A temperature field: a value with one decimal, or "---" / "Err" when not available.
    std::string Field(double value, bool connected) {
        char text[32];
        if (!connected) {
            std::snprintf(text, sizeof text, "---%s", kDegrees);
        } else if (Chance(0.0005)) {
            std::snprintf(text, sizeof text, "Err%s", kDegrees);
        } else {
            std::snprintf(text, sizeof text, "%.1f%s", value, kDegrees);
        }
        return text;
    }

    void Report() {
        // One to three runs a day on an oven of a busy kitchen.
        m_minuteOfDay += Uniform(20, 300);
        while (m_minuteOfDay >= 24 * 60) {
            m_minuteOfDay -= 24 * 60;
            NextDay();
        }
        Line("HACCP data report");
        Line("Date:%s %02d %d", kMonths[m_month], m_day + 1, m_year);
        Line("Time:%02d:%02d:%02d", m_minuteOfDay / 60, m_minuteOfDay % 60, Uniform(0, 59));
        Line("Program name:%s", kPrograms[Uniform(0, std::size(kPrograms) - 1)]);

        bool probe = Chance(0.6);
        bool probe2 = probe && Chance(0.2);
        double oven = Uniform(18, 30);
        double core1 = Uniform(3, 8);
        double core2 = core1 + 0.5;
        int t = 0;
        int steps = Uniform(1, 4);
        char clock[32];
        char duration[32];
        for (int step = 0; step < steps; ++step) {
            int termination = probe ? (Chance(0.5) ? 3 : Uniform(0, 8)) : Uniform(0, 8);
            if (termination == 4 && !probe2) {
                termination = 0;
            }
            int mode = Uniform(0, 2);
            int target = mode == 2 ? 100 : Uniform(60, 250);
            int length = Uniform(5, 40) * 60;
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

            for (int end = t + length; t < end;) {
                t += Uniform(10, 60);
                oven += (target - oven) * 0.08 + Uniform(-10, 10) / 10.0;
                core1 += (oven - core1) * 0.01;
                core2 += (oven - core2) * 0.009;
                Clock(t, clock, sizeof clock);
                if (Chance(0.01)) {
                    Line("%s  Door open", clock);
                    t += Uniform(5, 90);
                    oven -= Uniform(10, 40);
                    Clock(t, clock, sizeof clock);
                    Line("%s  Door closed", clock);
                    continue;
                }
                Line("%s  %s %s %s", clock, Field(oven, true).c_str(), Field(core1, probe).c_str(),
                     Field(core2, probe2).c_str());
            }
        }
        int end = Chance(0.8) ? 1 : Uniform(0, 3);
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
    int m_year = 2009;
    int m_month = 2;
    int m_day = 13;
    int m_minuteOfDay = 6 * 60;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_haccp OUT [MEGABYTES=100] [SEED=1]\n");
        return 64;
    }
    long megabytes = argc > 2 ? std::atol(argv[2]) : 100;
    unsigned seed = argc > 3 ? unsigned(std::atol(argv[3])) : 1u;
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    static char buffer[1 << 20];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    CGenerator generator(out, seed);
    const long target = megabytes * 1024 * 1024;
    while (std::ftell(out) < target) {
        generator.Report();
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
