/*
 * Reduces an image to at most 256 colours by median cut, and returns it as an 8-bit indexed image.
 * A histogram of opaque colours seeds one box, and the box with the widest weighted spread is
 * split repeatedly at its pixel median along its widest channel. Each box's pixel-weighted average
 * becomes a palette entry, and the image is mapped to the nearest entry without dithering.
 */
#include "display/picture/quantize.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace picture {

namespace {

struct ColourCount {
  QRgb colour;
  qint64 count;
};

// Channel 0 is red, 1 is green, and any other value is blue.
int Channel(QRgb colour, int channel) {
  return channel == 0 ? qRed(colour) : channel == 1 ? qGreen(colour) : qBlue(colour);
}

struct Box {
  std::vector<ColourCount> colours;
  qint64 weight = 0;

  // The channel with the widest spread and that spread.
  std::pair<int, int> WidestChannel() const {
    // bestRange starts at -1 so a box that is flat in every channel still reports channel 0 with
    // range 0.
    int best = 0, bestRange = -1;
    for (int channel = 0; channel < 3; ++channel) {
      int low = 255, high = 0;
      for (const ColourCount& c : colours) {
        low = std::min(low, Channel(c.colour, channel));
        high = std::max(high, Channel(c.colour, channel));
      }
      if (high - low > bestRange) {
        best = channel;
        bestRange = high - low;
      }
    }
    return {best, bestRange};
  }

  QRgb Average() const {
    qint64 r = 0, g = 0, b = 0;
    for (const ColourCount& c : colours) {
      r += qRed(c.colour) * c.count;
      g += qGreen(c.colour) * c.count;
      b += qBlue(c.colour) * c.count;
    }
    // Adding half the weight rounds to nearest: sums of 3 over a weight of 2 give 2. The weight is
    // never 0, because every box holds at least one colour of count 1 or more.
    return qRgb(int((r + weight / 2) / weight), int((g + weight / 2) / weight), int((b + weight / 2) / weight));
  }
};

}  // namespace

QImage ToIndexed8(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, qint64> histogram;
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    // Alpha is forced opaque, so pixels that differ only in alpha count as one colour.
    for (int x = 0; x < rgb.width(); ++x) ++histogram[line[x] | 0xFF000000u];
  }

  std::vector<Box> boxes(1);
  for (auto it = histogram.cbegin(); it != histogram.cend(); ++it) {
    boxes[0].colours.push_back({it.key(), it.value()});
    boxes[0].weight += it.value();
  }
  // The same input gives the same palette on every build.
  std::sort(boxes[0].colours.begin(), boxes[0].colours.end(),
            [](const ColourCount& a, const ColourCount& b) { return a.colour < b.colour; });

  while (boxes.size() < 256) {
    // Split the box whose colours spread widest, weighted by its pixel count.
    int chosen = -1;
    double chosenScore = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      // A box with at least two colours always has a nonzero spread, because its colours differ in
      // some channel, so only single-colour boxes are skipped.
      if (boxes[i].colours.size() < 2) continue;
      const double score = double(boxes[i].WidestChannel().second) * double(boxes[i].weight);
      if (score > chosenScore) {
        chosen = int(i);
        chosenScore = score;
      }
    }
    // No box can be split because every box holds a single colour, so the palette stays smaller
    // than 256.
    if (chosen < 0) break;
    Box& box = boxes[size_t(chosen)];
    const int channel = box.WidestChannel().first;
    // A stable sort keeps the earlier colour order for ties, so equal channel values split the
    // same way on every run.
    std::stable_sort(box.colours.begin(), box.colours.end(), [channel](const ColourCount& a, const ColourCount& b) {
      return Channel(a.colour, channel) < Channel(b.colour, channel);
    });
    qint64 half = 0;
    size_t split = 1;
    // split is the first index at which the running count reaches half the weight. Counts 1, 1, 8
    // (weight 10) never reach it inside the loop, leaving split at 3.
    for (; split < box.colours.size(); ++split) {
      half += box.colours[split - 1].count;
      if (half * 2 >= box.weight) break;
    }
    // Clamping keeps the upper box non-empty; in the example, split becomes 2, giving {1, 1} and
    // {8}. Starting at 1 keeps the lower box non-empty.
    split = std::min(split, box.colours.size() - 1);
    Box upper;
    upper.colours.assign(box.colours.begin() + qsizetype(split), box.colours.end());
    box.colours.resize(split);
    box.weight = 0;
    for (const ColourCount& c : box.colours) box.weight += c.count;
    for (const ColourCount& c : upper.colours) upper.weight += c.count;
    boxes.push_back(std::move(upper));
  }

  QList<QRgb> palette;
  for (const Box& box : boxes) palette.push_back(box.Average());
  while (palette.size() < 256) palette.push_back(qRgb(0, 0, 0));
  // These flags map each pixel to the nearest palette colour, with no dithering.
  return rgb.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace picture
