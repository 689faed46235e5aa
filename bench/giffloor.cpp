// The decode floor: what converting a folder costs when nothing but giflib's
// decoding and the writing of the BMP bytes is done. No Qt, no atomic save,
// no RGB copy of the whole picture: the frame is decoded to palette indexes,
// and only the canvas's pixels are looked up. It writes the same BMPs as
// kestravo-cli (byte for byte), so the benchmark can check it did the job.
//
// Usage: kestravo-giffloor FOLDER    (writes FOLDER/bmp/*.bmp)

#include <gif_lib.h>

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int canvasWidth = 193;
constexpr int canvasHeight = 170;
constexpr std::uint8_t background[3] = {0xF0, 0xF0, 0xF0}; // blue, green, red

// Passed to giflib as UserData. The bytes are borrowed, so the vector must stay alive and
// unchanged until the file is closed; position never passes its end, because readMemory advances
// it only by what it copied.
struct Memory
{
    const std::vector<std::uint8_t> *bytes;
    size_t position;
};

// Hands giflib the next bytes of the buffer. The count is cut to what is left, so a truncated file
// gives a short read, and 0 at the end, not a copy past the vector.
int readMemory(GifFileType *gif, GifByteType *out, int length)
{
    auto *memory = static_cast<Memory *>(gif->UserData);
    const size_t count = std::min(size_t(length), memory->bytes->size() - memory->position);
    std::memcpy(out, memory->bytes->data() + memory->position, count);
    memory->position += count;
    return int(count);
}

struct Copy
{
    int sourceX, sourceY, destinationX, destinationY, width, height;
};

int scaled(int size, double fraction)
{
    return int(std::nearbyint(double(size) * fraction));
}

// The first frame of a GIF as palette indexes, as giflib hands them over.
struct Screen
{
    int width = 0, height = 0; // the logical screen
    int left = 0, top = 0, frameWidth = 0, frameHeight = 0;
    int transparent = NO_TRANSPARENT_COLOR;
    std::vector<GifPixelType> indexes; // the frame's rows
    std::uint8_t colours[256][3] = {}; // blue, green, red

    // The colour the screen shows at (x, y), both inside the screen.
    const std::uint8_t *at(int x, int y) const
    {
        x -= left;
        y -= top;
        if (x < 0 || y < 0 || x >= frameWidth || y >= frameHeight)
            return background;
        // An 8-bit index cannot leave the 256-entry table, nor equal NO_TRANSPARENT_COLOR, which
        // is -1. Entries past the file's palette are black.
        const GifPixelType index = indexes[size_t(y) * size_t(frameWidth) + size_t(x)];
        return index == transparent ? background : colours[index];
    }
};

// Fills screen from the first image record and returns false if that cannot be read in full. The
// caller reuses one Screen for all files, so after a failure it may mix two pictures and must not
// be composed.
bool decode(const std::vector<std::uint8_t> &bytes, Screen &screen)
{
    Memory memory{&bytes, 0};
    int error = 0;
    GifFileType *gif = DGifOpen(&memory, readMemory, &error);
    if (!gif)
        return false;
    bool ok = false;
    screen.transparent = NO_TRANSPARENT_COLOR;
    for (bool more = true; more;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType *block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                break;
            // block[0] is the length and the data follows it. If several such extensions precede
            // the image, the last one that parses counts.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    screen.transparent = control.TransparentColor;
            }
            // Reads the extension to its end, which giflib marks with a null block; sub-blocks
            // left unread would be taken for the next record.
            while (block && DGifGetExtensionNext(gif, &block) != GIF_ERROR) {
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) == GIF_ERROR)
            break;
        more = false;
        const GifImageDesc &frame = gif->Image;
        const ColorMapObject *map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
        if (!map || gif->SWidth <= 0 || gif->SHeight <= 0 || frame.Width < 0 || frame.Height < 0)
            break;
        screen.width = gif->SWidth;
        screen.height = gif->SHeight;
        screen.left = frame.Left;
        screen.top = frame.Top;
        screen.frameWidth = frame.Width;
        screen.frameHeight = frame.Height;
        std::memset(screen.colours, 0, sizeof screen.colours);
        for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
            screen.colours[i][0] = map->Colors[i].Blue;
            screen.colours[i][1] = map->Colors[i].Green;
            screen.colours[i][2] = map->Colors[i].Red;
        }
        screen.indexes.resize(size_t(frame.Width) * size_t(frame.Height));
        // An interlaced GIF stores its rows in four passes. With 10 rows they come as 0, 8, then
        // 4, then 2, 6, then 1, 3, 5, 7, 9, so each row is filled exactly once.
        static constexpr int start[] = {0, 4, 2, 1};
        static constexpr int step[] = {8, 8, 4, 2};
        ok = true;
        for (int pass = 0; ok && pass < (frame.Interlace ? 4 : 1); ++pass) {
            for (int row = frame.Interlace ? start[pass] : 0; row < frame.Height; row += frame.Interlace ? step[pass] : 1) {
                if (DGifGetLine(gif, &screen.indexes[size_t(row) * size_t(frame.Width)], frame.Width) == GIF_ERROR) {
                    ok = false;
                    break;
                }
            }
        }
    }
    DGifCloseFile(gif, &error);
    return ok;
}

// The rectangles are fractions of the screen size plus 4. For a screen of 800 × 250, w is 804 and
// h 254: the first copy takes 193 × 168 pixels from (571, 15) to (0, 0), the second 193 × 41 from
// (579, 168) to (0, 76).
void compose(const Screen &screen, std::uint8_t *canvas)
{
    const int w = screen.width + 4, h = screen.height + 4;
    const Copy copies[2] = {
        {scaled(w, 0.71), scaled(h, 0.06), 0, 0, scaled(w, 0.24), scaled(h, 0.66)},
        {scaled(w, 0.72), scaled(h, 0.66), 0, scaled(h, 0.3), scaled(w, 0.24), scaled(h, 0.16)},
    };
    // Copy 2 second, so that it wins where they overlap. Source pixels
    // beyond the picture leave the canvas as it was.
    for (const Copy &c : copies) {
        for (int dy = 0; dy < c.height; ++dy) {
            const int sy = c.sourceY + dy, ty = c.destinationY + dy;
            if (sy >= screen.height || ty >= canvasHeight)
                break;
            for (int dx = 0; dx < c.width; ++dx) {
                const int sx = c.sourceX + dx, tx = c.destinationX + dx;
                if (sx >= screen.width || tx >= canvasWidth)
                    break;
                std::memcpy(canvas + (size_t(ty) * canvasWidth + size_t(tx)) * 3, screen.at(sx, sy), 3);
            }
        }
    }
}

// Least significant byte first, whatever the machine's byte order: 580 (0x244) becomes 44 02 00
// 00.
void put32(std::uint8_t *at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(value >> (8 * i));
}

// The same 24-bit bottom-up BMP, header included, that Qt writes.
bool writeBmp(const std::string &path, const std::uint8_t *canvas)
{
    // Rows are padded to a multiple of 4 bytes: 193 * 3 = 579 becomes 580, so the pixels take 580
    // * 170 = 98600 bytes and the file 98654. The zeroed buffer supplies the padding and the
    // header fields not set below.
    constexpr int rowBytes = (canvasWidth * 3 + 3) & ~3;
    constexpr int imageBytes = rowBytes * canvasHeight;
    std::vector<std::uint8_t> file(54 + imageBytes, 0);
    std::uint8_t *header = file.data();
    header[0] = 'B';
    header[1] = 'M';
    put32(header + 2, 54 + imageBytes);
    put32(header + 10, 54);
    put32(header + 14, 40);
    put32(header + 18, canvasWidth);
    put32(header + 22, canvasHeight);
    header[26] = 1;
    header[28] = 24;
    put32(header + 34, imageBytes);
    put32(header + 38, 3937);
    put32(header + 42, 3937);
    for (int y = 0; y < canvasHeight; ++y)
        std::memcpy(header + 54 + size_t(canvasHeight - 1 - y) * rowBytes, canvas + size_t(y) * canvasWidth * 3, canvasWidth * 3);
    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first, so the file is closed even after a short write, and an error that shows
    // only on flushing still counts.
    return std::fclose(out) == 0 && ok;
}

bool isGif(const char *name)
{
    const size_t length = std::strlen(name);
    return length > 4 && name[0] != '.' && strcasecmp(name + length - 4, ".gif") == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::string> names;
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            if (isGif(entry->d_name))
                names.emplace_back(entry->d_name);
        }
        closedir(dir);
    } else {
        std::perror(argv[1]);
        return 1;
    }
    // The order affects the output, since the pictures share a canvas. Ties without case are
    // settled by bytes, so A.gif comes before a.gif whatever order readdir gave.
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const int folded = strcasecmp(a.c_str(), b.c_str());
        return folded != 0 ? folded < 0 : a < b;
    });
    const std::string output = folder + "/bmp/";
    // The result is not checked: the folder may exist already, and if it cannot be made, writeBmp
    // fails for each picture.
    mkdir(output.c_str(), 0777);

    // Filled once, not per picture: where a small picture does not reach, the pixels of the one
    // before stay.
    std::vector<std::uint8_t> canvas(size_t(canvasWidth) * canvasHeight * 3);
    for (size_t i = 0; i < canvas.size(); i += 3)
        std::memcpy(&canvas[i], background, 3);
    std::vector<std::uint8_t> bytes;
    Screen screen;
    int failed = 0;
    for (const std::string &name : names) {
        std::FILE *in = std::fopen((folder + "/" + name).c_str(), "rb");
        bool ok = in != nullptr;
        if (ok) {
            struct stat info;
            ok = fstat(fileno(in), &info) == 0;
            bytes.resize(ok ? size_t(info.st_size) : 0);
            ok = ok && std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
            std::fclose(in);
        }
        // A file that cannot be read or decoded leaves the canvas alone, so the next picture is
        // composed as if that file were absent.
        if (ok && decode(bytes, screen)) {
            compose(screen, canvas.data());
            ok = writeBmp(output + name.substr(0, name.size() - 4) + ".bmp", canvas.data());
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "%s: failed\n", name.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
