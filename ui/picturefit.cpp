#include "picturefit.h"

#include <algorithm>
#include <vector>

namespace {

// One target pixel's share of the source pixels along one axis: source pixel `first` onwards,
// each with its overlap of the target pixel's span, so the weights of a pixel add up to one.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> spans(int from, int to) {
    const double step = double(from) / to;  // >= 1: only shrinking comes here
    std::vector<Span> out(to);
    for (int i = 0; i < to; ++i) {
        const double begin = i * step;
        const double end = std::min((i + 1) * step, double(from));
        Span& s = out[i];
        s.first = int(begin);
        for (int j = s.first; j < from && j < end; ++j) {
            const double overlap = std::min(end, j + 1.0) - std::max(begin, double(j));
            s.weights.push_back(float(overlap / step));
        }
    }
    return out;
}

QImage shrinkGrey(const QImage& source, QSize size) {
    QImage out(size, QImage::Format_Grayscale8);
    if (out.isNull()) return out;
    const std::vector<Span> columns = spans(source.width(), size.width());
    const std::vector<Span> rows = spans(source.height(), size.height());
    std::vector<float> line(source.width());
    for (int y = 0; y < size.height(); ++y) {
        // the target row's source rows, averaged into one line ...
        std::fill(line.begin(), line.end(), 0.0f);
        const Span& r = rows[y];
        for (std::size_t k = 0; k < r.weights.size(); ++k) {
            const uchar* in = source.constScanLine(r.first + int(k));
            const float w = r.weights[k];
            for (int x = 0; x < source.width(); ++x) line[x] += w * in[x];
        }
        // ... and that line averaged across into the target pixels
        uchar* target = out.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const Span& c = columns[x];
            float sum = 0;
            for (std::size_t k = 0; k < c.weights.size(); ++k)
                sum += c.weights[k] * line[c.first + int(k)];
            target[x] = uchar(std::clamp(int(sum + 0.5f), 0, 255));
        }
    }
    return out;
}

}  // namespace

QImage FitPicture(const QImage& picture, QSize box) {
    if (picture.isNull() || box.isEmpty()) return {};
    const QSize size = picture.size().scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (size == picture.size()) return picture;
    const bool shrinking = size.width() <= picture.width() && size.height() <= picture.height();
    if (shrinking && picture.format() == QImage::Format_Grayscale8)
        return shrinkGrey(picture, size);
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
