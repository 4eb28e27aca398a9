#pragma once

// The functions the web page calls, by their C names. Texts go out as
// UTF-8 that stays valid until the next call of the same function.
#include <cstdint>

extern "C" {

// The form's layout and texts as JSON.
const char* spirala_form();

// OK with the fields' UTF-8 texts, each of the given length in bytes: a
// NUL is a character of a field, as in the window's, not the end of it.
// "" when the picture shows the new entries; otherwise the text to show,
// in the error box when spirala_ok_error() says so, else in a message.
const char* spirala_ok(const char* angle, int angleLength, const char* coefficient,
                       int coefficientLength, int width, int height);
int spirala_ok_error();

int spirala_tick();
int spirala_tracing();
// One display frame of the trace, `sinceOk` ms after the press of OK, on a
// display showing a frame every `frameInterval` ms: the ticks due run, as
// PageProgram::RunFrame has it. 0 once no trace goes on.
int spirala_frame(double sinceOk, double frameInterval);
void spirala_clear();
// The picture made ahead at this size, as PageProgram::PreparePicture.
void spirala_prepare(int width, int height);

// What changed since the last call, read by the page once a frame in one
// go: {left, top, right, bottom, the bitmap's width, its height, the
// address of its RGBA copy}.
const int32_t* spirala_changes();

const char* spirala_description();

// The trace heard: on (1) or off (0); the picture's whole trace played
// again; the next `count` stereo sample pairs made (0 once the sound has
// ended), then read as spirala_sound_sample_count floats, left and right
// in turn, from spirala_sound_samples.
void spirala_sound(int on);
void spirala_sound_replay();
int spirala_sound_render(int count);
const float* spirala_sound_samples();
int spirala_sound_sample_count();

}  // extern "C"
