// A picture from the resource folder, drawn at a given size.
#pragma once

#include <string>

#include "engine/core/display_object.h"

namespace engine {

class Image : public DisplayObject {
 public:
  Image(std::string path, double width, double height)
      : DisplayObject(Kind::Image), path_(std::move(path)), size_{width, height} {}
  const std::string& path() const { return path_; }
  Size size() const override { return size_; }
  void setSize(double width, double height);

 private:
  std::string path_;
  Size size_;
};

}  // namespace engine
