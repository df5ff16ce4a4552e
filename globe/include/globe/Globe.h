// The globe: a fixed grid of surface radii, grown by random fault planes
// through the centre and drawn as one coloured triangle strip.
//
// Sample (i, j) sits at azimuth phi = i * 0.002 * 2pi and polar angle
// theta = j * 0.002 * 2pi, in the direction (sin theta cos phi, cos theta,
// sin theta sin phi); y is the polar axis and row 0 is the north pole. The
// south pole has no sample of its own.
#pragma once

class CGlobe {
 public:
  static constexpr int kColumns = 500;  // i: azimuth steps over [0, 2pi)
  static constexpr int kRows = 250;     // j: polar steps over [0, pi)

  // Fill(20.0), then seeds crt::rand with the current time in seconds.
  // m_dHighest stays unset until the first ApplyFaults.
  CGlobe();
  virtual ~CGlobe();

  // Sets the sea level and every sample to seaLevel; m_dHighest is left as it is.
  void Fill(double seaLevel);

  // Resets m_dHighest to the sea level, then applies `count` random fault
  // planes (none if count <= 0). Each plane draws its normal from crt::rand;
  // samples on its non-negative side grow by 0.1 % of the sea level, the others
  // shrink by as much. m_dHighest ends as the highest radius written, never
  // below the sea level.
  void ApplyFaults(int count);

  // Emits the globe as one GL_TRIANGLE_STRIP of 1 + 500 * 250 * 2 = 250,001
  // vertices, each a glColor3d and a glVertex3d. Needs a current GL context and
  // m_dHighest from an ApplyFaults call made since the radii last changed.
  void Draw();

  double m_dHighest;
  double m_dRadius[kColumns][kRows];  // one contiguous block: (i, j) is element i * 250 + j
  double m_dSeaLevel;
};
