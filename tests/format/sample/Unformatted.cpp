// Adds two ints and returns their sum, all on one unformatted line.
int   Sum(int a,int b){return a+b;}
