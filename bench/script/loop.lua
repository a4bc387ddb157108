local t = os.clock()
local x = 0
for i = 1, 10000000 do
  x = x + i * 2
  if x > 1000000000 then x = 0 end
end
print(os.clock() - t)
