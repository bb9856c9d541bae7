// A vase as people write it: a linear profile turned about y, with odd spacing.
#declare Vase = lathe {
    linear_spline
    6,
    <0.0, 0>, <0.35,0.0>,  <0.4, .1>,
    < 0.2,0.5>,<0.3 , 0.9 >, <0.25,1.0>
    sturm
}
