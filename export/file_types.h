#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace files {

// The files a picture can be written to: PNG holds the bitmap pixel for
// pixel, SVG and PDF the drawing as vectors.
enum class TPictureFormat { Png, Svg, Pdf };

// What follows the last "." of the file's name, when there is one: "" for
// "obrazek.", none for "obrazek" or "obrazky.d/obrazek".
std::optional<std::string> ExtensionOf(std::string_view path);

// The format a file name asks for by its extension (.png, .svg or .pdf, in
// any case); none for another extension or none at all.
std::optional<TPictureFormat> PictureFormatOf(std::string_view path);

// Whether a file name asks for an animated GIF (.gif in any case).
bool IsGifFileName(std::string_view path);

// Whether a file name asks for a sound (.wav in any case).
bool IsWavFileName(std::string_view path);

// A type the picture can be saved as, as the save dialog offers it.
struct PictureFileType {
  const char* description;
  const char* extension;
  TPictureFormat format;
};

// In the order the save dialog lists them; the first is offered.
inline constexpr PictureFileType PictureFileTypes[] = {
    {"Obrázek PNG", "png", TPictureFormat::Png},
    {"Vektorový obrázek SVG", "svg", TPictureFormat::Svg},
    {"Dokument PDF", "pdf", TPictureFormat::Pdf},
};

// The name the save dialog offers, in the user's pictures folder.
inline constexpr std::string_view SuggestedPictureName = "spirala.png";

// The animation's file type, as its save dialog offers it, with the name it
// suggests and what it says of the animation's length.
inline constexpr const char* AnimationFileDescription = "Animace GIF";
inline constexpr const char* AnimationFileExtension = "gif";
inline constexpr std::string_view SuggestedAnimationName = "spirala.gif";
inline constexpr std::string_view AnimationNote =
    "Animace ukáže celou dráhu bodu tak rychle jako okno, nejvýš však 20 s: delší dráhu zrychlí "
    "na 20 s. Hotová spirála zůstane 3 s, pak se animace opakuje.";

}  // namespace files
