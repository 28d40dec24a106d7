// JPEG pictures through libjpeg directly. libjpeg reports fatal errors through
// error_exit, which by default ends the process; ours keeps libjpeg's words for
// the error and jumps back to the decoder instead, so a damaged picture is just
// "no picture" (and the reason, for a caller that asks).
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>

// clang-format off
// jpeglib.h expects size_t and FILE to be declared before it.
#include <jpeglib.h>
// clang-format on

#include "skin/core/bmp_decoder.h"
#include "skin/skin_picture.h"

namespace orvik {
namespace {

struct JpegError {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];  // libjpeg's words for a fatal error
  const char* refusal;            // or ours
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  error->refusal = error->message;
  std::longjmp(error->jump, 1);
}

bool Refuse(JpegError* error, const char* why) {
  error->refusal = why;
  return false;
}

void OnJpegMessage(j_common_ptr) {}  // warnings of damaged data are not for the user

// Only trivially destructible locals live in this frame, so the long jump skips
// no destructor. The picture itself belongs to the caller.
bool Decode(jpeg_decompress_struct* jpeg, JpegError* error, std::span<const std::uint8_t> bytes,
            QImage* out) {
  if (setjmp(error->jump)) return false;
  jpeg_create_decompress(jpeg);
  jpeg_mem_src(jpeg, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(jpeg, TRUE) != JPEG_HEADER_OK) return Refuse(error, "no picture in the file");
  if (jpeg->image_width == 0 || jpeg->image_height == 0 || jpeg->image_width > kBmpMaxSide ||
      jpeg->image_height > kBmpMaxSide ||
      std::int64_t{jpeg->image_width} * jpeg->image_height > kBmpMaxPixels)
    return Refuse(error, "the picture has no size or is too large");
  // Best quality: the accurate integer transform and smooth upsampling.
  jpeg->dct_method = JDCT_ISLOW;
  jpeg->do_fancy_upsampling = TRUE;
  jpeg->do_block_smoothing = TRUE;
  jpeg->out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(jpeg);
  if (jpeg->output_components != 3) return Refuse(error, "not a colour picture");
  *out =
      QImage(static_cast<int>(jpeg->output_width), static_cast<int>(jpeg->output_height), kSkinImageFormat);
  if (out->isNull()) return Refuse(error, "no memory for the picture");
  while (jpeg->output_scanline < jpeg->output_height) {
    JSAMPROW row = out->scanLine(static_cast<int>(jpeg->output_scanline));
    jpeg_read_scanlines(jpeg, &row, 1);
  }
  jpeg_finish_decompress(jpeg);
  return true;
}

}  // namespace

QImage DecodeJpegImage(std::span<const std::uint8_t> bytes, std::string* why) {
  if (why) why->clear();
  if (bytes.empty()) {
    if (why) *why = "the file is empty";
    return {};
  }
  jpeg_decompress_struct jpeg{};
  JpegError error{};
  jpeg.err = jpeg_std_error(&error.base);
  error.base.error_exit = OnJpegError;
  error.base.output_message = OnJpegMessage;
  QImage image;
  const bool ok = Decode(&jpeg, &error, bytes, &image);
  jpeg_destroy_decompress(&jpeg);
  if (!ok && why) *why = error.refusal ? error.refusal : "the picture could not be decoded";
  return ok ? image : QImage();
}

}  // namespace orvik
