// Writes a large program file through the program model, for timing zentro-cli against the
// plain XML parse of the same file.
//
//   gen_programs OUT [CATEGORIES [PROGRAMS [STEPS [PICTOGRAMS]]]]
//
// Defaults: 200 categories of 50 programs of 10 steps, a bar graph on every tenth step, and
// 300 PNG pictograms of 32 x 32 pixels.

#include "model/document.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Standard reflected CRC-32 with the polynomial PNG uses. The table is filled on the first call,
// and table[1] is nonzero once filled, so a zero there means it is still empty.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static uint32_t table[256];
    if (table[1] == 0) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            table[n] = c;
        }
    }
    // Inverting on the way in and out makes the default 0 start from all ones. Passing an earlier
    // result as crc continues that checksum over more bytes.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// Most significant byte first, the order PNG and zlib use for lengths, sizes and checksums.
void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(uint8_t(v >> shift));
    }
}

// A PNG chunk: the length counts only the data, not the four type bytes. The CRC covers type and
// data together, so type must have exactly four characters.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBig32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(body.data(), body.size()));
}

// A 32 x 32 RGBA picture, a diagonal colour pattern that differs with `seed`, as a PNG file
// with stored (uncompressed) deflate blocks.
std::vector<uint8_t> MakePng(int seed) {
    const int size = 32;
    std::vector<uint8_t> raw;
    for (int y = 0; y < size; ++y) {
        // Every scanline begins with its filter byte, so raw ends up 32 * (1 + 32 * 4) = 4128
        // bytes.
        raw.push_back(0); // no filter
        for (int x = 0; x < size; ++x) {
            raw.push_back(uint8_t(x * 8 + seed));
            raw.push_back(uint8_t(y * 8 + seed * 3));
            raw.push_back(uint8_t((x + y) * 4 + seed * 7));
            // Alpha is zero where x + y + seed is a multiple of 5, so the picture has transparent
            // diagonals.
            raw.push_back((x + y + seed) % 5 == 0 ? 0 : 255);
        }
    }
    // 0x7801 is divisible by 31 (30721 = 31 * 991), as the zlib header check requires.
    std::vector<uint8_t> zlib = {0x78, 0x01};
    // A stored block holds at most 65535 bytes. The 4128 bytes fit in one block, whose first byte
    // 1 marks it final and stored, followed by LEN and its complement, low byte first.
    for (size_t at = 0; at < raw.size(); at += 65535) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        zlib.push_back(at + n == raw.size() ? 1 : 0);
        zlib.push_back(uint8_t(n));
        zlib.push_back(uint8_t(n >> 8));
        zlib.push_back(uint8_t(~n));
        zlib.push_back(uint8_t(~n >> 8));
        zlib.insert(zlib.end(), raw.begin() + long(at), raw.begin() + long(at + n));
    }
    // Adler-32 of the uncompressed bytes ends the zlib stream, written big-endian.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig32(header, size);
    PutBig32(header, size);
    // Bit depth 8 and colour type 6 (RGBA), then zero compression, filter and interlace methods.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

// atoi gives 0 for text that is not a number, so a bad count yields zero items rather than an
// error.
int Arg(int argc, char** argv, int index, int def) {
    return argc > index ? std::atoi(argv[index]) : def;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: gen_programs OUT [CATEGORIES [PROGRAMS [STEPS [PICTOGRAMS]]]]\n");
        return 64;
    }
    const int categories = Arg(argc, argv, 2, 200);
    const int programs = Arg(argc, argv, 3, 50);
    const int steps = Arg(argc, argv, 4, 10);
    const int pictograms = Arg(argc, argv, 5, 300);

    // Oven mode and end condition pairs, cycled by the document-wide step number so every kind
    // recurs across programs.
    static const uint8_t kKinds[][2] = {{HOT_AIR, END_TIME},        {COMBI, END_CORE_PROBE1},
                                        {STEAM, END_TIME},          {HOT_AIR, END_DELTA_T},
                                        {HOT_AIR, END_INJECTION},   {HOT_AIR, END_PAUSE},
                                        {COMBI, END_COOK_AND_HOLD}, {COMBI, END_TIME}};
    CProgramNodes doc;
    doc.BeginUpdate();
    std::vector<CProgram*> all;
    int stepNumber = 0;
    CProgramNode* lastTop = doc.GetRoot();
    for (int c = 0; c < categories; ++c) {
        // Every fourth category nests inside the top-level category made before it.
        CProgramNode* parent = c % 4 == 3 ? lastTop : doc.GetRoot();
        CProgramNode* category = parent->AddCategory();
        category->SetName("Category " + std::to_string(c));
        if (parent == doc.GetRoot()) {
            lastTop = category;
        }
        for (int p = 0; p < programs; ++p) {
            // Every tenth program is a rack-timing node; the others are plain programs.
            CProgram* program = category->AddProgram(p % 10 == 9 ? NODE_RACK_TIMING : NODE_PROGRAM);
            program->SetName("Program " + std::to_string(c) + "." + std::to_string(p));
            program->SetFavourite(p % 7 == 0);
            if (p % 3 == 0) {
                program->SetComment("Season well, rest before serving.<br />Tray " +
                                    std::to_string(p));
            }
            // stepNumber counts across the whole document. For example, step 151 gets chamber 120
            // + 1 = 121, time 60 + 151 = 211 and kind 151 % 8 = 7 (COMBI, END_TIME).
            for (int s = 0; s < steps; ++s, ++stepNumber) {
                CPodprogram* step = program->AddStep();
                const uint8_t* kind = kKinds[stepNumber % std::size(kKinds)];
                step->ApplyDefaults(kind[0], kind[1]);
                step->SetName("Step " + std::to_string(s + 1));
                step->SetChamberT(120 + stepNumber % 150);
                step->SetTime(60 + stepNumber % 3000);
                step->SetBeep(s + 1 == steps);
                // The bar graph goes on every tenth step of the document, not of each program.
                if (stepNumber % 10 == 0) {
                    CPodprogramBarGraf* graf = step->EnsureChamberTBarGraf();
                    graf->SetMax(250);
                    graf->SetMin(100);
                    graf->SetName("Colour");
                    graf->SetMinCaption("pale");
                    graf->SetMaxCaption("dark");
                    graf->AddValue(160, "light");
                    graf->AddValue(200, "golden");
                }
            }
            all.push_back(program);
        }
    }
    // Pictograms are spread evenly over the programs. With 10000 programs and 300 pictograms,
    // pictogram 1 links to program 33. The index stays below all.size() because i < pictograms,
    // and the empty check keeps it from indexing an empty list.
    for (int i = 0; i < pictograms && !all.empty(); ++i) {
        std::vector<uint8_t> png = MakePng(i);
        CPictogram* pictogram = doc.GetPictograms()->NewPictogram();
        pictogram->SetPngImage(png.data(), int32_t(png.size()));
        pictogram->SetProgramLink(all[size_t(i) * all.size() / size_t(pictograms)]);
    }
    doc.EndUpdate();
    if (!doc.SaveToFile(argv[1], false)) {
        std::fprintf(stderr, "gen_programs: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d programs, %d steps, %d pictograms\n", argv[1], doc.ProgramCount(),
                doc.StepCount(), doc.GetPictograms()->Count());
    return 0;
}
