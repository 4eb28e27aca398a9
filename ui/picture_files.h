#pragma once

#include <string>
#include <string_view>

#include "vcl/picture_file.h"

// A type the picture can be saved as, as the save dialog offers it.
struct PictureFileType {
  const char* description;
  const char* extension;
  vcl::TPictureFormat format;
};

// In the order the save dialog lists them; the first is offered.
inline constexpr PictureFileType PictureFileTypes[] = {
    {"Obrázek PNG", "png", vcl::TPictureFormat::Png},
    {"Vektorový obrázek SVG", "svg", vcl::TPictureFormat::Svg},
    {"Dokument PDF", "pdf", vcl::TPictureFormat::Pdf},
};

// The name the save dialog offers, in the user's pictures folder.
inline constexpr std::string_view SuggestedPictureName = "spirala.png";

// What the user is told when the picture could not be written or printed:
// one line with the file (or printer) and the system's reason.
std::string WriteFailureMessage(const vcl::EWriteError& error);
// The same for a sound (a .wav).
std::string SoundWriteFailureMessage(const vcl::EWriteError& error);
std::string PrintFailureMessage(const vcl::EWriteError& error);

// What the user is told of a file name whose extension names none of the
// types: the types it may have. The command line's export also writes
// animations and sounds.
std::string UnknownExtensionMessage(const std::string& path);
std::string UnknownExportExtensionMessage(const std::string& path);

// The animation's file type, as its save dialog offers it, with the name it
// suggests and what it says of the animation's length.
inline constexpr const char* AnimationFileDescription = "Animace GIF";
inline constexpr const char* AnimationFileExtension = "gif";
inline constexpr std::string_view SuggestedAnimationName = "spirala.gif";
inline constexpr std::string_view AnimationNote =
    "Animace ukáže celou dráhu bodu tak rychle jako okno, nejvýš však 20 s: delší dráhu zrychlí "
    "na 20 s. Hotová spirála zůstane 3 s, pak se animace opakuje.";
std::string UnknownAnimationExtensionMessage(const std::string& path);

// The title a PDF and a printed page carry: the program and the two texts.
std::string PictureTitle(std::string_view angleText, std::string_view coefficientText);
