#include "graphics/terminal_picture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "graphics/cell_picture.h"
#include "graphics/code_page_text.h"
#include "graphics/terminal_colours.h"

extern char** environ;

namespace graphics {

void DetectTerminalPictures(TerminalPictures& terminal) {
  ChafaTermDb* db = chafa_term_db_get_default();
  terminal.termInfo = chafa_term_db_detect(db, environ);
  // The method is what the detected terminal offers; only then is the
  // entry completed from the fallback, which holds every sequence.
  if (chafa_term_info_have_seq(terminal.termInfo, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    terminal.pixelMode = CHAFA_PIXEL_MODE_KITTY;
  } else if (chafa_term_info_have_seq(terminal.termInfo, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
    terminal.pixelMode = CHAFA_PIXEL_MODE_ITERM2;
  } else if (chafa_term_info_have_seq(terminal.termInfo, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    terminal.pixelMode = CHAFA_PIXEL_MODE_SIXELS;
  } else {
    terminal.pixelMode = CHAFA_PIXEL_MODE_SYMBOLS;
  }
  ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(db);
  chafa_term_info_supplement(terminal.termInfo, fallback);
  chafa_term_info_unref(fallback);
  const char* colorTerm = std::getenv("COLORTERM");
  terminal.trueColour = colorTerm && (std::strcmp(colorTerm, "truecolor") == 0 ||
                                      std::strcmp(colorTerm, "24bit") == 0);
  const char* noColour = std::getenv("NO_COLOR");
  terminal.noColour = noColour && *noColour;
}

std::string DrawTerminalPicture(const TerminalPictures& terminal, const Framebuffer& frame,
                                const std::vector<FrameText>& texts, int cols, int rows,
                                std::vector<std::uint8_t>& rgba) {
  const bool symbols = terminal.pixelMode == CHAFA_PIXEL_MODE_SYMBOLS;
  // Source picture for chafa: the frame itself for pixel protocols; in
  // character cells the salient reduction, 2 x 2 samples a cell (so that a
  // line is half a cell thick and fills a block character), each sample blown
  // up to 4 x 4 pixels so that chafa sees whole blocks.

  const Framebuffer* source = &frame;
  Framebuffer reduced;
  if (symbols) {
    constexpr int kSubX = 2, kSubY = 2, kBlowX = 4, kBlowY = 4;
    std::vector<std::uint8_t> grid;
    ReduceSalient(frame, cols, rows, kSubX, kSubY, grid);
    const int gw = cols * kSubX, gh = rows * kSubY;
    reduced = Framebuffer(gw * kBlowX, gh * kBlowY);
    for (int y = 0; y < reduced.height; ++y) {
      for (int x = 0; x < reduced.width; ++x) {
        reduced.pixels[static_cast<size_t>(y) * reduced.width + x] =
            grid[static_cast<size_t>(y / kBlowY) * gw + x / kBlowX];
      }
    }
    source = &reduced;
  }
  // Without colour, the commonest colour is the background and every other is foreground.
  int background = 0;
  if (terminal.noColour) {
    std::array<size_t, 256> counts{};
    for (const std::uint8_t v : source->pixels) ++counts[v];
    background = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  }
  rgba.resize(static_cast<size_t>(source->width) * source->height * 4);
  for (size_t i = 0; i < source->pixels.size(); ++i) {
    const std::uint8_t v = source->pixels[i];
    Rgb c = v == kDimGrid ? kDimGridRgb : kPalette[v & 15];
    // Without colour every line, mark and text is foreground on the background.
    if (terminal.noColour) c = v == background ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    rgba[i * 4] = c.r;
    rgba[i * 4 + 1] = c.g;
    rgba[i * 4 + 2] = c.b;
    rgba[i * 4 + 3] = 255;
  }

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, terminal.pixelMode);
  chafa_canvas_config_set_geometry(config, cols, rows);
  if (symbols) {
    chafa_canvas_config_set_canvas_mode(config, terminal.noColour ? CHAFA_CANVAS_MODE_FGBG
                                                : terminal.trueColour
                                                    ? CHAFA_CANVAS_MODE_TRUECOLOR
                                                    : CHAFA_CANVAS_MODE_INDEXED_256);
    ChafaSymbolMap* map = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(
        map, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
    chafa_canvas_config_set_symbol_map(config, map);
    chafa_symbol_map_unref(map);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    // Palette colours stay themselves instead of blending with neighbours.
    chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_MEDIAN);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  } else {
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_cell_geometry(config, std::max(1, frame.width / cols),
                                          std::max(1, frame.height / rows));
  }
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), source->width,
                               source->height, source->width * 4);
  GString* out = chafa_canvas_print(canvas, terminal.termInfo);
  std::string screen = "\x1b[?25l\x1b[H";
  screen.append(out->str, out->len);
  g_string_free(out, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);

  if (symbols) {
    // Texts as characters over the picture (see PlaceCellTexts), each on the
    // background the picture has in its cell.
    for (const CellText& p : PlaceCellTexts(texts, frame.width, frame.height, cols, rows)) {
      const int sampleY =
          std::clamp(p.row * frame.height / rows + frame.height / rows / 2, 0, frame.height - 1);
      for (size_t i = 0; i < p.text->text.size(); ++i) {
        const int col = p.col + static_cast<int>(i);
        const unsigned char c = static_cast<unsigned char>(p.text->text[i]);
        if (c == ' ' || col < 0 || col >= cols) continue;
        const int sampleX =
            std::clamp(col * frame.width / cols + frame.width / cols / 2, 0, frame.width - 1);
        screen += "\x1b[" + std::to_string(p.row + 1) + ";" + std::to_string(col + 1) + "H";
        if (!terminal.noColour) {
          screen += ColourSgr(terminal.trueColour, false, frame.At(sampleX, sampleY));
          screen += ColourSgr(terminal.trueColour, true, p.text->colour);
        }
        const std::string character = FontCharacterUtf8(c);
        screen += character.empty() ? "?" : character;
      }
    }
    screen += "\x1b[0m";
  }
  screen += "\x1b[H";
  return screen;
}

}  // namespace graphics
