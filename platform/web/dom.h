// The DOM half of the web window system (dom_library.js), as C functions. Texts are UTF-8
// (pointer and length); positions in a text count characters (code points).
#pragma once
#include <cstdint>

extern "C" {
void vl_dom_create(std::uint32_t handle, int kind, std::uint32_t parent, const char* text,
                   int textLength, int fontPixels, int edge);
void vl_dom_destroy(std::uint32_t handle);
void vl_dom_set_text(std::uint32_t handle, const char* text, int length);
int vl_dom_text_size(std::uint32_t handle);  // UTF-8 bytes
void vl_dom_copy_text(std::uint32_t handle, char* buffer, int size);
int vl_dom_selection_start(std::uint32_t handle);
void vl_dom_set_caret(std::uint32_t handle, int position);
void vl_dom_set_bounds(std::uint32_t handle, int left, int top, int width, int height);
void vl_dom_measure(const char* text, int length, int fontPixels, int style, int* width,
                    int* height);
void vl_dom_paint(std::uint32_t handle, const std::uint32_t* pixels, int width, int height);
void vl_dom_show(std::uint32_t handle);
void vl_dom_message_box(const char* text, int textLength, const char* caption, int captionLength);
int vl_dom_screen_width();
int vl_dom_screen_height();
}
